// Advertising and analytics wired through real scopes and a scene, with the bindings the
// installers use: a level played with an interstitial in between writes the level and
// advertisement events, the revenue and the social activation to the data folder.
#include "support/game/AnalyticsFakes.h"

#include "engine/di/Scope.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsMediatorInit.h"
#include "game/ads/LocalMediationSdk.h"
#include "game/ads/NetStatusManager.h"
#include "game/analytics/AnalyticsSdkInit.h"
#include "game/analytics/CustomEventsSender.h"
#include "game/analytics/GameplayAnalytics.h"
#include "game/analytics/LocalAnalyticsSdk.h"
#include "game/analytics/LocalEventMetricsSdk.h"
#include "game/analytics/LocalSocialSdk.h"
#include "game/analytics/SocialSdkInit.h"
#include "game/configs/LevelsConfig.h"
#include "game/core/LevelControllerProxy.h"
#include "game/core/LevelEvents.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/IGameProfileController.h"
#include "support/game/FakeProfileController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace Game;
using Engine::Scope;

namespace {

using Profile = TestSupport::FakeProfileController;

// Parses one JSON document per line. A file that was never created gives an empty list, because
// getline fails at once, so the test sees a wrong count and no exception.
std::vector<Engine::Json> ReadLines(const std::filesystem::path& file) {
    std::vector<Engine::Json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(Engine::Json::parse(line));
    }
    return lines;
}

// Members are destroyed in reverse order: the scene before the scopes, main before its parent app,
// and the timers and clock after them all. Keep it so, because the bindings below hold a reference
// to the timers.
class AdsInScene : public ::testing::Test {
protected:
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("hatchling_ads_scene_" + std::to_string(::getpid()));
    Engine::Services services;
    Engine::Time time;
    Engine::Timers timers;
    Scope app{"application"};
    Scope main{"main", &app};
    Engine::Scene scene{services, "main"};

    void SetUp() override {
        // The test counts whole files, so lines left by an earlier process with the same id would
        // spoil it. Removing a folder that does not exist is no error.
        std::filesystem::remove_all(dataDir);
        services.Register(time);
        services.Register(timers);
    }
    void TearDown() override {
        // The child scope goes before its parent, and the folder last, once the bindings that were
        // given its path are disposed.
        main.Dispose();
        app.Dispose();
        std::filesystem::remove_all(dataDir);
    }

    // The clock moves first, so that the scene, the scope and the timers all see this frame's
    // step. Timers get both the scaled and the real step: while an advertisement holds the time
    // scale at 0, only the real one can move a countdown on.
    void Frame(float dt = 0.05f) {
        time.BeginFrame(dt);
        scene.Update();
        main.Tick();
        scene.LateUpdate();
        timers.Update(time.DeltaTime(), time.UnscaledDeltaTime());
    }
    // Counts real time in steps of 0.05 s: 1.5 is about 30 frames, and rounding in the sum may add
    // one.
    void Advance(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) {
            Frame();
        }
    }
};

} // namespace

TEST_F(AdsInScene, LevelWithInterstitialWritesEveryEventToTheDataFolder) {
    Configs::LevelsConfig levels;
    levels.Levels.resize(3);
    Ads::AdsSettings settings;
    settings.deployment = {"local-test-key", "0123456789abcdef", "fedcba9876543210"};
    // A full fill and a short delay have an interstitial ready long before the request at 21 s,
    // and its one second countdown ends within the 1.5 s that follow.
    settings.network.fill = 1.f;
    settings.network.delay = 0.2f;
    settings.network.interstitialSeconds = 1;
    // A local copy, so the factories capture the path by value and not the fixture.
    const std::filesystem::path dir = dataDir;
    Engine::Timers& appTimers = timers;

    // Application scope.
    app.BindInstance<Configs::LevelsConfig>(levels);
    app.BindInterfaces<Profile, Profiles::IGameProfileController>();
    app.BindClass<Core::LevelEvents>();
    app.BindInterfaces<Core::LevelControllerProxy, Core::ILevelControllerProxy>();
    app.BindInterfaces<TestSupport::SwitchableReachability, Engine::INetworkReachability>();
    app.BindInstance<Ads::AdsDeploymentSettings>(settings.deployment);
    app.BindInstance<Ads::NetCheckTimings>(Ads::NetCheckTimings{});
    app.BindInterfaces<Ads::LocalMediationSdk, Ads::IMediationSdk>([&appTimers, settings](Scope& s) {
        return std::make_unique<Ads::LocalMediationSdk>(settings.network, appTimers,
                                                        s.Resolve<Engine::INetworkReachability>(), 1);
    });
    app.BindInterfaces<Analytics::LocalAnalyticsSdk, Analytics::IAnalyticsSdk>(
        [dir](Scope&) { return std::make_unique<Analytics::LocalAnalyticsSdk>(dir); });
    app.BindInterfaces<Analytics::LocalSocialSdk, Analytics::ISocialSdk>(
        [dir, &appTimers](Scope&) { return std::make_unique<Analytics::LocalSocialSdk>(dir, appTimers); });
    app.BindInterfaces<TestSupport::MemoryPreferences, Analytics::IAnalyticsPreferences>();
    app.BindInterfaces<Ads::NetStatusManager, Ads::INetStatusManager>([&appTimers](Scope& s) {
        return std::make_unique<Ads::NetStatusManager>(s.Resolve<Ads::NetCheckTimings>(),
                                                       s.Resolve<Engine::INetworkReachability>(), appTimers);
    });
    // Main scene scope.
    main.SetSearchRoot(&scene, nullptr);
    main.BindInterfaces<Analytics::LocalEventMetricsSdk, Analytics::IEventMetricsSdk>([dir](Scope&) {
        return std::make_unique<Analytics::LocalEventMetricsSdk>(
            Analytics::EventMetricsSettings{dir, {}, {}});
    });
    // Nothing in the test resolves the sender itself. It is bound as IInitializable and
    // IDisposable, so that main can start and end it with its own life.
    main.BindInterfaces<Analytics::CustomEventsSender, Engine::IInitializable, Engine::IDisposable>(
        [](Scope& s) {
            return std::make_unique<Analytics::CustomEventsSender>(
                s.Resolve<Profiles::IGameProfileController>(), s.Resolve<Analytics::GameplayAnalytics>(),
                s.Resolve<Core::LevelEvents>(), s.Resolve<Configs::LevelsConfig>(),
                s.Resolve<Core::ILevelControllerProxy>());
        });
    // GameplayAnalytics is taken from the scene through the search root set above. The component
    // is added only further down, so nothing may resolve this binding, or the sender that needs
    // it, before then.
    main.BindFoundInScope<Analytics::GameplayAnalytics>();

    // The main scene's advertising and analytics object, as the scene file lists it.
    Engine::GameObject& object = scene.CreateObject("AdsAndAnalytics");
    // All five components are added and injected inside one batch, so each has its dependencies
    // before EndBatch runs.
    scene.BeginBatch();
    auto& analytics = object.AddComponent<Analytics::GameplayAnalytics>();
    auto& ads = object.AddComponent<Ads::AdsManager>();
    auto& mediator = object.AddComponent<Ads::AdsMediatorInit>();
    auto& analyticsInit = object.AddComponent<Analytics::AnalyticsSdkInit>();
    auto& socialInit = object.AddComponent<Analytics::SocialSdkInit>();
    for (Engine::IInjectable* component :
         std::vector<Engine::IInjectable*>{&analytics, &ads, &mediator, &analyticsInit, &socialInit}) {
        main.Inject(*component);
    }
    scene.EndBatch();
    // The parent starts first, since main's factories resolve services bound in app.
    app.Initialize();
    main.Initialize();

    EXPECT_EQ(Ads::AdsManager::Current(), &ads);
    EXPECT_EQ(&Analytics::GameplayAnalytics::Instance(), &analytics);
    auto& levelEvents = app.Resolve<Core::LevelEvents>();
    levelEvents.OnLevelStarted.Fire();
    // 21 s is past the interstitial gap, which the AdsManager tests find still closed at 19.5 s. A
    // request inside the gap would be refused and report nothing.
    Advance(21.0);
    EXPECT_TRUE(app.Resolve<Ads::INetStatusManager>().NetworkStatus().Value());
    Ads::AdsManager::Current()->TryShowInterstitial("level_load", -1, "", -1, "", false, "");
    // Checked with no frame in between: the pause begins inside the request itself.
    EXPECT_EQ(time.TimeScale(), 0.f);
    Advance(1.5);
    EXPECT_EQ(time.TimeScale(), 1.f);
    levelEvents.OnLevelEnded.Fire(true);

    std::vector<std::string> names;
    for (const auto& line : ReadLines(dataDir / "analytics" / "events.jsonl")) {
        names.push_back(line["name"].get<std::string>());
    }
    // The list is exact, order included: the request gives available and started, the end of the
    // card gives watch, and the level's own two events stand around them.
    EXPECT_EQ(names, (std::vector<std::string>{"level_start", "video_ads_available", "video_ads_started",
                                               "video_ads_watch", "level_finish"}));
    EXPECT_EQ(ReadLines(dataDir / "analytics" / "ad-revenue.jsonl").size(), 1u);
    EXPECT_EQ(ReadLines(dataDir / "social" / "activations.jsonl").size(), 1u);
}
