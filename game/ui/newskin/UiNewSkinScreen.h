// The presentation of a new creature taken in its advanced look, with a continue button back
// to the main menu.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/ObjectRef.h"
#include "game/ui/navigation/UiScreen.h"
#include "game/ui/newskin/IUiNewSkinScreens.h"

namespace Game::Ui {

// Declares the page that is at once a screen for the navigator and a view for its controller. The
// navigator shows it through UiScreen, which fires OnOpened; the controller answers with SetSkin
// and listens for the continue click.
class IUiVeilEffect;

class UiNewSkinScreen final : public UiScreen,
                              public IUiNewSkinScreen,
                              public Engine::IInjectable,
                              public Engine::IInitializable,
                              public Engine::IDisposable {
public:
    EScreen Screen() const override { return EScreen::NewSkin; }
    void Inject(Engine::Scope& scope) override;
    void SetCollaborators(IUiVeilEffect* veil) { _veil = veil; }
    void Initialize() override;
    void Dispose() override;

    // Both UiScreen and IUiNewSkinScreen declare this method, and the one override serves both, so
    // the controller hears the same signal that ShowHide fires. The qualified call reaches the
    // base version; an unqualified one would call itself forever.
    Engine::Signal<>& OnOpened() override { return UiScreen::OnOpened(); }
    Engine::Signal<>& OnContinueButtonClick() override { return _onContinueButtonClick; }
    void SetSkin(const std::string& picture) override;
    void PlayContinueEffects(std::function<void()> callback) override;

    std::string SkinPicture() const;

    template <class V> void Visit(V& v) {
        v("_continueButton", _continueButton, {.required = true});
        v("_newSkinIcon", _newSkinIcon, {.required = true});
    }

protected:
    void OnEnable() override;

private:
    Engine::ObjectRef _continueButton, _newSkinIcon;
    // Not owned; null until injected and possibly after, in which case continue effects run their
    // callback directly.
    IUiVeilEffect* _veil = nullptr;
    Engine::SubscriptionBag _lifetimeDisposables;
    Engine::Signal<> _onContinueButtonClick;
};

} // namespace Game::Ui
