// The choice that opens when the skin progress reaches 100: the new creature in its common
// look for free, or in its advanced look for a rewarded advertisement, side by side.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/ObjectRef.h"
#include "game/ui/navigation/UiScreen.h"
#include "game/ui/newskin/IUiNewSkinScreens.h"

namespace Game::Ui {

class IUiNavigator;
class IUiVeilEffect;

// The view half of the choice: UiNewSkinSelectController works through IUiNewSkinSelectScreen,
// listening to the three signals and calling the setters. The screen itself decides nothing about
// rewards or profiles.
class UiNewSkinSelectScreen final : public UiScreen,
                                    public IUiNewSkinSelectScreen,
                                    public Engine::IInjectable,
                                    public Engine::IInitializable,
                                    public Engine::IDisposable {
public:
    EScreen Screen() const override { return EScreen::NewSkinSelect; }
    void Inject(Engine::Scope& scope) override;
    // Apart from Inject, so that the two collaborators can also be handed over without a scope.
    // Either may be null.
    void SetCollaborators(IUiVeilEffect* veil, IUiNavigator* uiNavigator);
    void Initialize() override;
    void Dispose() override;

    // The qualified name is needed: a plain OnOpened() here would call this override again without
    // end.
    Engine::Signal<>& OnOpened() override { return UiScreen::OnOpened(); }
    Engine::Signal<>& OnContinueButtonClick() override { return _onContinueButtonClick; }
    Engine::Signal<>& OnAdsButtonClick() override { return _onAdsButtonClick; }
    void SetFreeSkin(const std::string& picture) override;
    void SetAdvancedSkin(const std::string& picture) override;
    void PlayContinueEffects(std::function<void()> callback) override;
    void SetAdsButtonInteractableState(bool state) override;
    void SetAdvancedSkinScreen() override;
    void SetAdsLoading(bool state) override;

    // These four read the state back from the widgets themselves, so they report what was really
    // applied and not what was last asked for.
    std::string FreeSkinPicture() const;
    std::string AdvancedSkinPicture() const;
    bool AdsButtonInteractable() const;
    bool AdsLoadingShown() const;

    // Hands each reference to the visitor under its name. The loading mark and the icon are not
    // marked required, so code that uses them has to expect an unset reference.
    template <class V> void Visit(V& v) {
        v("_continueButton", _continueButton, {.required = true});
        v("_adsButton", _adsButton, {.required = true});
        v("_freeSkinIcon", _freeSkinIcon, {.required = true});
        v("_advancedSkinIcon", _advancedSkinIcon, {.required = true});
        v("_adsLoading", _adsLoading);
        v("_adsIcon", _adsIcon);
    }

protected:
    void OnEnable() override;

private:
    Engine::ObjectRef _continueButton, _adsButton, _freeSkinIcon, _advancedSkinIcon, _adsLoading, _adsIcon;
    // Borrowed pointers, null until SetCollaborators runs.
    IUiVeilEffect* _veil = nullptr;
    IUiNavigator* _uiNavigator = nullptr;
    // Holds the button subscriptions, whose handlers capture this; Dispose empties it.
    Engine::SubscriptionBag _lifetimeDisposables;
    Engine::Signal<> _onContinueButtonClick, _onAdsButtonClick;
};

} // namespace Game::Ui
