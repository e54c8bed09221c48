// Scripted menu taps and level ends.
#include "game/ui/dev/DevScreenFlags.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/LevelEvents.h"
#include "game/ui/menu/UiMainMenu.h"

namespace Game::Ui {

// Compares the engine's frame count with each chosen frame and fires the matching action on
// equality, so an action belongs to that one frame and a frame that passes without a Tick is not
// made up for.
void DevScreenFlags::Tick() {
    const auto frame = int(_time.FrameCount());
    if (_frames.start && frame == *_frames.start && _mainMenu) {
        Engine::Log::Info("Frame {0}: developer tap on the main menu", frame);
        _mainMenu->Tap();
    }
    if (_frames.win && frame == *_frames.win) {
        Engine::Log::Info("Frame {0}: developer win", frame);
        _levelEvents.EndLevel(true);
    }
    if (_frames.lose && frame == *_frames.lose) {
        Engine::Log::Info("Frame {0}: developer loss", frame);
        _levelEvents.EndLevel(false);
    }
}

} // namespace Game::Ui
