// The main menu as its controller drives it: upgrade buttons with prices, levels and markers,
// the skin progress (percentage, bar, next creature) and the hero's damage.
#pragma once

#include "engine/core/Signal.h"
#include "engine/scene/ObjectRef.h"
#include "game/vocabulary/Enumerations.h"

#include <vector>

namespace Game::Ui {

// One upgrade button as authored in the screen.
struct UiUpgradeData {
    // Key by which the screen's setters find this entry; when two entries share a type, the first
    // in the list is used.
    EUpgrade Type = EUpgrade::None;
    Engine::ObjectRef UpgradeButton;
    Engine::ObjectRef UpgradePrice;
    Engine::ObjectRef UpgradeLevel; // "LV 3": the level reached so far
    // SetUpgradeFree shows one of these two blocks and hides the other; HideUpgradePriceBlock
    // hides both when there is no next level to sell.
    Engine::ObjectRef UpgradeByMoneyBlock;
    Engine::ObjectRef UpgradeByAdBlock;
    Engine::ObjectRef UpgradeNotification;
    Engine::ObjectRef AdsIcon;
    Engine::ObjectRef AdsLoadingIcon;
    // True while the type has a further level, whatever it costs. SetAdsLoading passes over
    // entries without it, so a finished button stays closed.
    bool CanUpgrade = false;

    void SetCanUpgrade(bool state) { CanUpgrade = state; }

    template <class V> void Visit(V& v) {
        v("Type", Type, {.required = true});
        v("UpgradeButton", UpgradeButton, {.required = true});
        v("UpgradePrice", UpgradePrice, {.required = true});
        v("UpgradeLevel", UpgradeLevel);
        v("UpgradeByMoneyBlock", UpgradeByMoneyBlock, {.required = true});
        v("UpgradeByAdBlock", UpgradeByAdBlock, {.required = true});
        v("UpgradeNotification", UpgradeNotification);
        v("AdsIcon", AdsIcon);
        v("AdsLoadingIcon", AdsLoadingIcon);
    }
};

class IUiMainMenu {
public:
    virtual ~IUiMainMenu() = default;
    virtual Engine::Signal<>& OnOpened() = 0;
    virtual Engine::Signal<EUpgrade>& OnUpgradeClick() = 0;
    virtual std::vector<UiUpgradeData>& Upgrades() = 0;
    // True from the moment a count to 100% begins until the menu is enabled again or unlocks
    // itself; purchases are refused meanwhile.
    virtual bool IsEvolving() const = 0;
    virtual void SetUpgradePrice(EUpgrade type, int value) = 0;
    virtual void SetUpgradeLevel(EUpgrade type, int level) = 0;
    virtual void HideUpgradePriceBlock(EUpgrade type) = 0;
    virtual void SetUpgradeFree(EUpgrade type, bool state) = 0;
    // newValue may pass 100: going from 80 to 120 counts up to 100 and completes the creature.
    // With immediately set, newValue is written as it stands.
    virtual void UpdateEvolveStatus(int oldValue, int newValue, int dinoNumber, bool immediately) = 0;
    virtual void UpdateHeroDamage(int newValue, bool immediately) = 0;
    virtual void SetFullscreenButtonInteractable(bool state) = 0;
    // EUpgrade::None addresses every button that can still be upgraded.
    virtual void SetAdsLoading(bool state, EUpgrade type) = 0;
    virtual void AnimateButton(EUpgrade type) = 0;
    virtual void SetButtonInteractable(EUpgrade type, bool state) = 0;
    virtual void SetCanUpgrade(EUpgrade type, bool state) = 0;
    virtual void SetUpgradeNotification(EUpgrade type, bool state) = 0;
};

} // namespace Game::Ui
