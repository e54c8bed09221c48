// The screen before every level: a tap anywhere starts it; two upgrade buttons, the hero's
// damage and the progress towards the next creature.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/tween/Tween.h"
#include "game/configs/EaseName.h"
#include "game/ui/menu/IUiMainMenu.h"
#include "game/ui/navigation/UiScreen.h"

#include <map>

namespace Game::Core {
class LevelEvents;
}
namespace Game::Audio {
class IMusicPlayer;
}
namespace Game::Configs {
struct GameplayConfig;
struct UIConfig;
} // namespace Game::Configs

namespace Game::Ui {

class IUiNavigator;

// Holds the widgets and their animations; what an upgrade costs and whether it may be bought is
// decided by the controller. Initialize wires the clicks, Start begins the idle motions, and the
// setters are then called from outside. _isEvolving is the state that ties them together: while it
// is set, no setter by upgrade type reopens a purchase button.
class UiMainMenu final : public UiScreen,
                         public IUiMainMenu,
                         public Engine::IInjectable,
                         public Engine::IInitializable {
public:
    EScreen Screen() const override { return EScreen::MainMenu; }

    void Inject(Engine::Scope& scope) override;
    // Also the way to supply the collaborators by hand, without a scope. They are kept as plain
    // pointers, so they must outlive the menu.
    void SetCollaborators(IUiNavigator* uiNavigator, Core::LevelEvents* levelEvents,
                          Audio::IMusicPlayer* musicPlayer, const Configs::GameplayConfig* gameplayConfig,
                          const Configs::UIConfig* uiConfig);
    void Initialize() override;

    // The qualified name is needed: an unqualified call would reach this same function and recurse
    // without end.
    Engine::Signal<>& OnOpened() override { return UiScreen::OnOpened(); }
    Engine::Signal<EUpgrade>& OnUpgradeClick() override { return _onUpgradeClick; }
    // Hands out the list itself. After entries are added, removed or reordered, Initialize has to
    // run again, because the index holds positions; it doesn't attach clicks to new buttons on a
    // later run.
    std::vector<UiUpgradeData>& Upgrades() override { return _upgrades; }
    bool IsEvolving() const override { return _isEvolving; }
    void SetUpgradePrice(EUpgrade type, int value) override;
    void SetUpgradeLevel(EUpgrade type, int level) override;
    void HideUpgradePriceBlock(EUpgrade type) override;
    void SetUpgradeFree(EUpgrade type, bool state) override;
    void UpdateEvolveStatus(int oldValue, int newValue, int dinoNumber, bool immediately) override;
    void UpdateHeroDamage(int newValue, bool immediately) override;
    void SetFullscreenButtonInteractable(bool state) override;
    void SetAdsLoading(bool state, EUpgrade type) override;
    void AnimateButton(EUpgrade type) override;
    void SetButtonInteractable(EUpgrade type, bool state) override;
    void SetCanUpgrade(EUpgrade type, bool state) override;
    void SetUpgradeNotification(EUpgrade type, bool state) override;

    // What a tap on the full-screen button does.
    void Tap();
    // The texts on screen, for tests and the bot.
    std::string EvolveStatusText() const;
    std::string DamageText() const;
    float EvolveStatusFill() const;
    // Null for an unknown type, which the setters treat as nothing to do.
    UiUpgradeData* Find(EUpgrade type);

    // References not marked required may be left empty in the screen; the code that uses them
    // tests for the widget first.
    template <class V> void Visit(V& v) {
        v("_fullscreenButton", _fullscreenButton, {.required = true});
        v("_tapToStartText", _tapToStartText);
        v("_damageStatus", _damageStatus, {.required = true});
        v("_evolveStatusText", _evolveStatusText, {.required = true});
        v("_evolveStatusImage", _evolveStatusImage);
        v("_evolveStatusBar", _evolveStatusBar, {.required = true});
        v("_upgrades", _upgrades);
        v("_tweenScaleTarget", _tweenScaleTarget, {.min = 0});
        v("_tweenDuration", _tweenDuration, {.min = 0});
        v("_tweenEase", _tweenEase);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetEvolveText(int value);
    float AnimationDuration() const;

    Engine::ObjectRef _fullscreenButton, _tapToStartText, _damageStatus, _evolveStatusText,
        _evolveStatusImage, _evolveStatusBar;
    std::vector<UiUpgradeData> _upgrades;
    float _tweenScaleTarget = 1.12f;
    float _tweenDuration = 0.8f;
    Configs::EaseName _tweenEase = "InOutSine";

    // Not owned, and each may be null; every use checks first.
    IUiNavigator* _uiNavigator = nullptr;
    Core::LevelEvents* _levelEvents = nullptr;
    Audio::IMusicPlayer* _musicPlayer = nullptr;
    const Configs::GameplayConfig* _gameplayConfig = nullptr;
    const Configs::UIConfig* _uiConfig = nullptr;

    // One handle for each kind of motion, kept so that a new count can stop the one before it and
    // OnDestroy can stop them all.
    Engine::Tween _tween, _upgradeMeTween, _damageTween, _evolveTween;
    Engine::Sequence _upgradeBtnAnim;
    std::map<EUpgrade, size_t> _dUpgrades; // index into _upgrades
    Engine::Signal<EUpgrade> _onUpgradeClick;
    // Its handlers capture this, so it is cleared in OnDestroy.
    Engine::SubscriptionBag _subscriptions;
    // Number last written by UpdateHeroDamage, and the start of its next count.
    int _displayedDamage = 0;
    // Set when a count is to reach 100; cleared by OnEnable, or at the end of the count when the
    // scene has no choice screen.
    bool _isEvolving = false;
    bool _subscribed = false;
};

} // namespace Game::Ui
