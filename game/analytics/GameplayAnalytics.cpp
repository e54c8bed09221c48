// Event building: parameter order follows the event catalogue, optional level fields are left
// out when they hold their "not given" values (-1, empty).
#include "game/analytics/GameplayAnalytics.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/net/NetworkReachability.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "game/analytics/IAnalyticsPreferences.h"
#include "game/analytics/IEventMetricsSdk.h"

#include <cmath>

namespace Game::Analytics {

// Builds the level and advertisement events and hands them to the event-metrics service through
// Report. A level start stores the level fields, the new count and the start time, and the finish
// event reads them back, so a start has to come first. Advertisement events use only what their
// caller passes plus the connection state. Until SetCollaborators has run, events are logged as
// not sent. The static pointer names the instance that callers without a reference reach.
GameplayAnalytics* GameplayAnalytics::_instance = nullptr;

namespace {
// The bare instance lives for the process; it must never be destroyed while a caller holds it.
std::unique_ptr<GameplayAnalytics>& BareInstance() {
    static std::unique_ptr<GameplayAnalytics> bare;
    return bare;
}
} // namespace

GameplayAnalytics::GameplayAnalytics() {
    // The newest object takes over, so a scene component made after the bare instance replaces it
    // for later callers.
    _instance = this;
}

GameplayAnalytics::~GameplayAnalytics() {
    // Destroying a component that is no longer current leaves the newer one in place.
    if (_instance == this) {
        // Falls back to the bare instance if one was made, otherwise to null, and the next
        // Instance() call then makes one. An older component that is still alive is not picked
        // again.
        _instance = BareInstance().get() == this ? nullptr : BareInstance().get();
    }
}

GameplayAnalytics& GameplayAnalytics::Instance() {
    // A null pointer here means no bare instance exists yet, so the assignment destroys nothing.
    // The constructor sets _instance itself.
    if (!_instance) {
        BareInstance() = std::make_unique<GameplayAnalytics>();
    }
    return *_instance;
}

void GameplayAnalytics::Inject(Engine::Scope& scope) {
    // Only scene objects are injected, so the engine services are reachable here.
    SetCollaborators(scope.Resolve<IEventMetricsSdk>(), scope.Resolve<IAnalyticsPreferences>(),
                     scope.Resolve<Engine::INetworkReachability>(), GetServices().Find<Engine::Time>());
}

void GameplayAnalytics::SetCollaborators(IEventMetricsSdk& sdk, IAnalyticsPreferences& preferences,
                                         const Engine::INetworkReachability& reachability,
                                         const Engine::Time* time) {
    _sdk = &sdk;
    _preferences = &preferences;
    _reachability = &reachability;
    _time = time;
    // Replaces the count in memory, so level starts sent before this call are not added to the
    // stored number.
    _gamesPlayed = _preferences->GetInt(GamesPlayedSaveName, 0);
}

double GameplayAnalytics::GameTime() const {
    // Without a clock both ends of a level read 0, and its reported time is 0.
    return _time ? _time->TimeSinceStart() : 0.0;
}

void GameplayAnalytics::Report(const std::string& name, const EventParameters& parameters) {
    if (!_sdk) {
        Engine::Log::Warning("Analytics event '{0}' not sent: no event-metrics service is set up", name);
        return;
    }
    _sdk->ReportEvent(name, parameters);
}

void GameplayAnalytics::SendLevelStartEvent(int levelNumber, int levelLoop, const std::string& levelName) {
    _lastLevelName = levelName;
    _lastLevelNumber = levelNumber;
    _lastLevelLoop = levelLoop;
    // Raised before reporting, so start and finish carry the same number: with 7 stored, both send
    // 8 and 8 is saved.
    ++_gamesPlayed;
    Report("level_start", {{"level_count", _gamesPlayed},
                           {"level_number", levelNumber},
                           {"level_name", levelName},
                           {"level_loop", levelLoop}});
    if (_preferences) {
        _preferences->SetInt(GamesPlayedSaveName, _gamesPlayed);
    }
    _startTimeStump = GameTime();
}

void GameplayAnalytics::SendLevelFinishEvent(const std::string& result, int percentComplete) {
    // Whole seconds with the fraction dropped: a start at 12.5 and a finish at 60.25 report 47.
    const auto seconds = int32_t(std::trunc(GameTime() - _startTimeStump));
    Report("level_finish", {{"level_count", _gamesPlayed},
                            {"result", result},
                            {"time", seconds},
                            {"progress", percentComplete},
                            {"level_number", _lastLevelNumber},
                            {"level_name", _lastLevelName},
                            {"level_loop", _lastLevelLoop}});
}

void GameplayAnalytics::InterShowing(const std::string& state, const std::string& placement,
                                     const std::string& result, int level_number,
                                     const std::string& level_name, int level_count,
                                     const std::string& level_diff, bool level_random,
                                     const std::string& level_type) {
    AdEvent("interstitial", state, placement, result, level_number, level_name, level_count, level_diff,
            level_random, level_type);
}

void GameplayAnalytics::AdsShowing(const std::string& state, const std::string& placement,
                                   const std::string& result, int level_number, const std::string& level_name,
                                   int level_count, const std::string& level_diff, bool level_random,
                                   const std::string& level_type) {
    AdEvent("rewarded", state, placement, result, level_number, level_name, level_count, level_diff,
            level_random, level_type);
}

void GameplayAnalytics::AdEvent(const char* adType, const std::string& state, const std::string& placement,
                                const std::string& result, int levelNumber, const std::string& levelName,
                                int levelCount, const std::string& levelDiff, bool levelRandom,
                                const std::string& levelType) {
    // The explicit std::string matters: depending on the library version, a bare const char* can
    // turn into the variant's bool. With no reachability service set, connection is sent as false.
    EventParameters parameters{{"ad_type", std::string(adType)},
                               {"placement", placement},
                               {"result", result},
                               {"connection", _reachability && _reachability->HasInternetReachability()}};
    // Zero is a real value and is sent; only negative numbers count as not given.
    if (levelNumber >= 0) {
        parameters.emplace_back("level_number", levelNumber);
    }
    if (!levelName.empty()) {
        parameters.emplace_back("level_name", levelName);
    }
    if (levelCount >= 0) {
        parameters.emplace_back("level_count", levelCount);
    }
    if (!levelDiff.empty()) {
        parameters.emplace_back("level_diff", levelDiff);
    }
    // Sent as text, unlike connection, which stays a flag. It is present in every advertisement
    // event, because a bool has no "not given" value.
    parameters.emplace_back("level_random", std::string(levelRandom ? "True" : "False"));
    if (!levelType.empty()) {
        parameters.emplace_back("level_type", levelType);
    }
    // The state is the event's name, not one of its parameters.
    Report(state, parameters);
}

} // namespace Game::Analytics
