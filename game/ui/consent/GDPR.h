// The consent window: records the player's consent to personalised advertising, saves the
// profile at once and lets the game go on.
#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/ads/IConsentWindow.h"
#include "game/ui/IConsentPrompt.h"

namespace Engine {
class Time;
}
namespace Game::Profiles {
class IGameProfileController;
}
namespace Game::Save {
class IApplicationEventsListener;
}
namespace Game::Ads {
class IMediationSdk;
}

namespace Game::Ui {

class GDPR final : public Engine::Component,
                   public Engine::IInjectable,
                   public IConsentPrompt,
                   public Ads::IConsentWindow {
public:
    void Inject(Engine::Scope& scope) override;
    void SetCollaborators(Profiles::IGameProfileController* gameProfileController,
                          Save::IApplicationEventsListener* applicationEventsListener,
                          Ads::IMediationSdk* sdk, Engine::Time* time);

    // The level flow's prompt: shown without pausing (the level has not started yet).
    void ShowPrompt() override;
    Engine::Signal<>& OnConfirm() override { return _onConfirm; }
    // Advertising's window: it paused the game and gives the scale to restore.
    void Open(float timeScaleToRestore) override;
    void Close() override;

    void Accept();
    bool IsOpen() const;

    template <class V> void Visit(V& v) { v("_acceptButton", _acceptButton, {.required = true}); }

protected:
    void Start() override;

private:
    Engine::ObjectRef _acceptButton;
    Profiles::IGameProfileController* _gameProfileController = nullptr;
    Save::IApplicationEventsListener* _applicationEventsListener = nullptr;
    Ads::IMediationSdk* _sdk = nullptr;
    Engine::Time* _time = nullptr;
    Engine::Signal<> _onConfirm;
    Engine::Subscription _accept;
    float _timeScaleToRestore = 1.f;
    bool _subscribed = false;
};

} // namespace Game::Ui
