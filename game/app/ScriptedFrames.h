// --next-level-at-frame and --restart-at-frame: level changes at a given frame, for checks and
// screenshots of the second level or of a restart.
#pragma once

#include <functional>
#include <optional>

namespace Engine {
class FrameLoop;
class Time;
} // namespace Engine

namespace Game::Core {
class IGameController;
}

namespace Game::App {

class ScriptedFrames {
public:
    // controller: the main scene's game controller, null until its scope is up.
    ScriptedFrames(std::optional<int> nextLevelAtFrame, std::optional<int> restartAtFrame,
                   const Engine::Time& time, std::function<Core::IGameController*()> controller)
        : _nextLevelAt(nextLevelAtFrame), _restartAt(restartAtFrame), _time(time),
          _controller(std::move(controller)) {}

    // Late in Animate (order 100), after the camera has been placed for the frame.
    void Attach(Engine::FrameLoop& loop);
    void RunFrame();

private:
    std::optional<int> _nextLevelAt;
    std::optional<int> _restartAt;
    const Engine::Time& _time;
    std::function<Core::IGameController*()> _controller;
};

} // namespace Game::App
