// Builds and sends the level and advertisement events and keeps the count of levels played
// since installation. One of the game's two globals: advertisement code reaches it through
// Instance(). A scene component of the main scene (bound there by class).
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "game/analytics/EventParameters.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class INetworkReachability;
class Time;
} // namespace Engine

namespace Game::Analytics {

class IEventMetricsSdk;
class IAnalyticsPreferences;

class GameplayAnalytics : public Engine::Component, public Engine::IInjectable {
public:
    static constexpr const char* GamesPlayedSaveName = "gamesPlayedSaveName";

    GameplayAnalytics();
    ~GameplayAnalytics() override;

    // The component made last. Read before any exists, a bare instance is made and kept; it
    // has no event service and logs each event it cannot send.
    static GameplayAnalytics& Instance();

    void Inject(Engine::Scope& scope) override;
    // What Inject resolves, for code that builds the component by hand. Loads the count.
    void SetCollaborators(IEventMetricsSdk& sdk, IAnalyticsPreferences& preferences,
                          const Engine::INetworkReachability& reachability, const Engine::Time* time);

    void SendLevelStartEvent(int levelNumber, int levelLoop, const std::string& levelName);
    void SendLevelFinishEvent(const std::string& result, int percentComplete);
    // Reports the event named `state` for the interstitial format.
    void InterShowing(const std::string& state, const std::string& placement, const std::string& result,
                      int level_number, const std::string& level_name, int level_count,
                      const std::string& level_diff, bool level_random, const std::string& level_type);
    // The same for the rewarded format.
    void AdsShowing(const std::string& state, const std::string& placement, const std::string& result,
                    int level_number, const std::string& level_name, int level_count,
                    const std::string& level_diff, bool level_random, const std::string& level_type);

    int32_t GamesPlayed() const { return _gamesPlayed; }

    template <class V> void Visit(V&) {}

private:
    void AdEvent(const char* adType, const std::string& state, const std::string& placement,
                 const std::string& result, int levelNumber, const std::string& levelName, int levelCount,
                 const std::string& levelDiff, bool levelRandom, const std::string& levelType);
    void Report(const std::string& name, const EventParameters& parameters);
    double GameTime() const;

    static GameplayAnalytics* _instance;

    IEventMetricsSdk* _sdk = nullptr;
    IAnalyticsPreferences* _preferences = nullptr;
    const Engine::INetworkReachability* _reachability = nullptr;
    const Engine::Time* _time = nullptr;
    int32_t _gamesPlayed = 0;
    double _startTimeStump = 0.0;
    int32_t _lastLevelNumber = 0;
    int32_t _lastLevelLoop = 0;
    std::string _lastLevelName;
};

} // namespace Game::Analytics
