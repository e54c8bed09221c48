// One unattended run inside the game: the recorder that writes --report, the bot
// that plays when --autoplay is given, the stop after --levels, and the guard that fails a run
// stuck waiting for a screen or a level's end instead of letting it spin for ever.
#pragma once

#include "engine/core/Subscription.h"

#include <memory>
#include <string>

namespace Engine {
class FrameLoop;
}
namespace Game::Input {
class EngineInputSource;
}

namespace Game::Autoplay {

class AutoplayBot;
class IAutoplayHost;
class ButtonTapper;
class FingerSteering;
class RunRecorder;

class AutoplaySession {
public:
    // After the application started (its scope built, the main scene requested).
    explicit AutoplaySession(IAutoplayHost& app);
    ~AutoplaySession();
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

    void Attach(Engine::FrameLoop& loop);
    // Before the scenes go: closes the records and writes the report (once).
    void Finish();
    // A stuck run, a bad report file: the process must not exit 0.
    bool Failed() const { return _failed; }

private:
    void FrameEnd(float unscaledDeltaTime);
    void Fail(const std::string& error);
    // The box screen is part of the main scene, which loads after the session starts.
    void WatchBoxScreen();

    struct Lookups;

    IAutoplayHost& _app;
    std::shared_ptr<Lookups> _lookups; // before the bot and the recorder, whose probes use it
    std::unique_ptr<Input::EngineInputSource> _fingerSource;
    std::unique_ptr<FingerSteering> _finger;
    std::unique_ptr<ButtonTapper> _tapper;
    std::unique_ptr<RunRecorder> _recorder;
    std::unique_ptr<AutoplayBot> _bot;
    Engine::Subscription _boxRewards;
    bool _failed = false;
    bool _finished = false;
    bool _quitting = false;
};

} // namespace Game::Autoplay
