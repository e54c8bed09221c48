// Platform notifications in, save requests out.
#include "game/save/ApplicationEventsListener.h"

#include "engine/platform/PlatformEvents.h"
#include "engine/scene/Services.h"

namespace Game::Save {

// Works in two stages: platform events are passed on to this component's own signals, and those
// signals feed OnTimeToSave. Firing OnAppPause(true) by hand therefore requests a save too. A
// pause followed by a focus loss makes two requests; they are not combined.
void ApplicationEventsListener::OnEnable() {
    auto& events = GetServices().Get<Engine::PlatformEvents>();
    _platform += events.OnQuit.Subscribe([this] { _onAppQuit.Fire(); });
    _platform += events.OnPause.Subscribe([this](bool paused) { _onAppPause.Fire(paused); });
    _platform += events.OnFocus.Subscribe([this](bool focused) { _onAppFocus.Fire(focused); });

    // The merge of quit, pause(true) and focus(false) into one save request.
    _disposables += _onAppQuit.Subscribe([this] { _onTimeToSave.Fire(); });
    _disposables += _onAppPause.Subscribe([this](bool paused) {
        if (paused) {
            _onTimeToSave.Fire();
        }
    });
    _disposables += _onAppFocus.Subscribe([this](bool focused) {
        if (!focused) {
            _onTimeToSave.Fire();
        }
    });
}

// Dropping both bags keeps a later OnEnable from subscribing twice and doubling each save request.
void ApplicationEventsListener::OnDisable() {
    _platform.Clear();
    _disposables.Clear();
}

} // namespace Game::Save
