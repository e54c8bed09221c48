// The scripted level changes.
#include "game/app/ScriptedFrames.h"

#include "engine/core/Log.h"
#include "engine/frame/FrameLoop.h"
#include "engine/time/Time.h"
#include "game/core/IGameController.h"

namespace Game::App {

// Registers a frame hook that compares the frame counter with two optional frame numbers and calls
// the game controller on a match. The hook captures this object, so it must outlive its use by the
// loop.
void ScriptedFrames::Attach(Engine::FrameLoop& loop) {
    loop.AddHook(
        Engine::FramePhase::Animate, [this](float, float) { RunFrame(); }, 100);
}

void ScriptedFrames::RunFrame() {
    const auto frame = int(_time.FrameCount());
    Core::IGameController* controller = _controller ? _controller() : nullptr;
    if (!controller) {
        return;
    }
    // A frame that passes while the controller is still null is not made up later.
    if (_nextLevelAt && frame == *_nextLevelAt) {
        Engine::Log::Info("Frame {0}: going on to the next level", frame);
        controller->OpenNextLevel();
    }
    if (_restartAt && frame == *_restartAt) {
        Engine::Log::Info("Frame {0}: restarting the level", frame);
        controller->RestartLevel();
    }
}

} // namespace Game::App
