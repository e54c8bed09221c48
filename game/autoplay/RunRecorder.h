// Watches a run from outside the game: level loads, starts and ends, the coin balance and the
// frame times, and builds the run report from them. It changes nothing in the game.
#pragma once

#include "engine/core/Subscription.h"
#include "game/autoplay/RunReport.h"

#include <chrono>
#include <functional>
#include <vector>

namespace Engine {
class Time;
}
namespace Game::Core {
class LevelEvents;
}
namespace Game::Profiles {
class IGameProfileController;
}

namespace Game::Autoplay {

class RunRecorder {
public:
    // What the recorder asks of the running level when it needs it (names for the report,
    // the hero's evolution); any may answer nothing.
    struct LevelProbe {
        std::function<std::string()> levelType;
        std::function<std::string()> setting;
        std::function<std::optional<int>()> evolution;
        std::function<std::optional<int>()> heroDamage;
        // The screen on show, named as the navigator names it: the source of a coin change.
        std::function<std::string()> screen;
        std::function<std::optional<double>()> heroLateral;
        // The level's score store and base reward, read when the level ends.
        struct Score {
            float multiplier = 1.f;
            int64_t baseReward = 0;
            int64_t bonus = 0;
        };
        std::function<std::optional<Score>()> score;
        // Enemies and the boss as they stand now; asked every few frames while the level is open.
        std::function<std::optional<FightRecord>()> fight;
    };

    RunRecorder(Core::LevelEvents& levelEvents, Profiles::IGameProfileController& profiles,
                const Engine::Time& time, LevelProbe probe);
    ~RunRecorder();

    // Around each frame's work (first and last hooks of the frame loop).
    void FrameBegin();
    void FrameEnd();

    // Levels played to their end whose result screen has led on (the next level loaded).
    int LevelsClosed() const { return int(_report.Levels.size()); }
    int LevelsEnded() const { return _levelsEnded; }
    bool LevelOpen() const { return _open; }
    const LevelRecord& Current() const { return _current; }
    RunReport& Report() { return _report; }
    void AddError(std::string error) { _report.Errors.push_back(std::move(error)); }
    // A box's prize as the box opens: the level's record gets it, and the coins it pays when
    // their flight lands are the box's in the ledger.
    void RecordBoxReward(const std::string& type, int value);

    // Closes the level in progress (if it started) and fills the totals.
    const RunReport& Finish();

private:
    void OnLoaded();
    void CloseLevel();
    void OnStarted();
    std::string CoinSource(int64_t amount);

    Core::LevelEvents& _levelEvents;
    Profiles::IGameProfileController& _profiles;
    const Engine::Time& _time;
    LevelProbe _probe;
    Engine::SubscriptionBag _subscriptions;
    RunReport _report;
    LevelRecord _current;
    bool _open = false;
    bool _started = false;
    bool _probed = false;
    bool _menuFrameStamped = false;
    int _levelsEnded = 0;
    int _skinLevelAtLoad = 0;
    std::vector<int> _pendingBoxCoins; // box prizes of coins not yet landed
    // The balance the ledger last saw: a handler's own captures do not survive between calls
    // (the signal calls a copy), so the running figure lives here.
    int64_t _ledgerBalance = 0;
    double _startedAt = 0.0;
    double _simulatedAtStart = 0.0;
    std::chrono::steady_clock::time_point _wallStart;
    std::chrono::steady_clock::time_point _frameStart;
    bool _finished = false;
};

} // namespace Game::Autoplay
