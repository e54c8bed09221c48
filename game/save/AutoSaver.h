// Saves the profile whenever the application asks for it (pause, focus loss, quit, consent)
// while a level is loaded. Lives in the level scope, so between two levels nothing is saved.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/profiles/IGameProfileController.h"
#include "game/save/IApplicationEventsListener.h"
#include "game/save/IAutoSaver.h"
#include "game/save/IGameSaver.h"

namespace Game::Save {

class AutoSaver final : public IAutoSaver, public Engine::IInitializable, public Engine::IDisposable {
public:
    AutoSaver(IApplicationEventsListener& applicationEvents,
              Profiles::IGameProfileController& profileController, IGameSaver& gameSaver)
        : _applicationEvents(applicationEvents), _profileController(profileController),
          _gameSaver(gameSaver) {}

    Engine::Signal<>& OnSerializing() override { return _onSerializing; }

    void Initialize() override;
    void Dispose() override { _disposables.Clear(); }

private:
    IApplicationEventsListener& _applicationEvents;
    Profiles::IGameProfileController& _profileController;
    IGameSaver& _gameSaver;
    Engine::Signal<> _onSerializing;
    Engine::SubscriptionBag _disposables;
};

} // namespace Game::Save
