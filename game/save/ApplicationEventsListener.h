// Scene component that turns the platform's pause, focus and quit notifications into the
// game's signals. Pausing, losing focus and quitting each fire OnTimeToSave; resuming and
// regaining focus do not.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "game/save/IApplicationEventsListener.h"

namespace Game::Save {

class ApplicationEventsListener final : public Engine::Component, public IApplicationEventsListener {
public:
    Engine::Signal<>& OnTimeToSave() override { return _onTimeToSave; }
    Engine::Signal<>& OnAppQuit() override { return _onAppQuit; }
    Engine::Signal<bool>& OnAppPause() override { return _onAppPause; }
    Engine::Signal<bool>& OnAppFocus() override { return _onAppFocus; }

protected:
    // Needs Engine::PlatformEvents among the engine services.
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Signal<> _onTimeToSave;
    Engine::Signal<> _onAppQuit;
    Engine::Signal<bool> _onAppPause;
    Engine::Signal<bool> _onAppFocus;
    Engine::SubscriptionBag _platform;
    Engine::SubscriptionBag _disposables;
};

} // namespace Game::Save
