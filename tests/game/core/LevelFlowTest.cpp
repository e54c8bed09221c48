// Start-up and level changes through the real scopes and scene loading: which scene a level
// number loads, the order of unload and load, restarts, the first-session flag, and that a
// level's subscribers are gone with its scene.
#include "engine/di/SceneContext.h"
#include "engine/di/ScopeDirectory.h"
#include "engine/frame/FrameLoop.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Services.h"
#include "game/configs/LevelsConfig.h"
#include "game/configs/SkinsConfig.h"
#include "game/configs/TimingsConfig.h"
#include "game/configs/UpgradesConfig.h"
#include "game/core/GameController.h"
#include "game/core/ILevelControllerProxy.h"
#include "game/core/LevelControllerProxy.h"
#include "game/core/LevelEvents.h"
#include "game/core/SceneManager.h"
#include "game/installers/GameComponents.h"
#include "game/installers/LevelSceneInstaller.h"
#include "game/installers/ProjectInstaller.h"
#include "game/profiles/IGameProfileController.h"
#include "game/save/IGameSaver.h"
#include "support/game/FakeGameSaver.h"
#include "support/game/FakeProfileController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace Game;

namespace {
using MemorySaver = TestSupport::FakeGameSaver;

// Counts level events for as long as its level lives.
struct LevelEventsProbe : Engine::Component, Engine::IInjectable, Engine::IDisposable {
    // Static because the scene loader creates the probes from their registered name and the tests
    // hold no pointer to them. It outlives every level, so SetUp sets it back to zero.
    static inline int started = 0;
    Engine::SubscriptionBag bag;
    void Inject(Engine::Scope& scope) override {
        bag += scope.Resolve<Core::LevelEvents>().OnLevelStarted.Subscribe([] { ++started; });
    }
    // Both ways out clear the bag, so the subscription ends whether the scope is disposed or the
    // object destroyed first.
    void Dispose() override { bag.Clear(); }
    void OnDestroy() override { bag.Clear(); }
};

class LevelFlow : public ::testing::Test {
protected:
    // One folder per process: CTest runs the cases of this file in parallel.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hatchling_level_flow_" + std::to_string(::getpid()));
    // Declared in the order of dependence: the loader takes the registry, the scene manager takes
    // services and loader, and the loop takes time, timers and scenes. Members are built from top
    // to bottom and destroyed in reverse, so moving one can hand out a reference to something not
    // yet constructed.
    Engine::Services services;
    Engine::ComponentRegistry registry;
    Engine::SceneLoader loader{registry, dir};
    Engine::SceneManager scenes{services, loader};
    Engine::Time time;
    Engine::Timers timers;
    Engine::FrameLoop loop{time, timers, scenes};
    Engine::ScopeDirectory directory;
    Engine::PlatformEvents platformEvents;
    Engine::DataDirectory dataDirectory{dir};
    Engine::Preferences preferences{dir / "preferences.json"};
    Engine::Scope app{"application"};
    Configs::LevelsConfig levels;
    Configs::UpgradesConfig upgrades;
    Configs::SkinsConfig skins;
    Configs::TimingsConfig timings;
    MemorySaver saver;
    std::vector<std::string> loadedLevels;
    // Last of the members, so it is destroyed first, before the list and the directory its
    // callback uses.
    Engine::Subscription loadedSub;

    // Prepares files, services and configs but loads nothing; a test calls Start for that. The
    // component types are registered before a scene file naming them is read.
    void SetUp() override {
        std::filesystem::create_directories(dir);
        Installers::RegisterGameComponents(registry);
        registry.Register<LevelEventsProbe>("LevelEventsProbe");
        services.Register(directory);
        services.Register(platformEvents);
        services.Register(timers);
        services.Register(dataDirectory);
        services.Register(preferences);
        LevelEventsProbe::started = 0;
        WriteScene("main", R"({"objects": [{"name": "Main", "components": [
            {"$type": "SceneContext"}, {"$type": "MainSceneInstaller"}, {"$type": "GameplayAnalytics"}]}]})");
        // Three scenes with the same contents, so a test tells them apart by name alone. Each one
        // is also added to the level list, which makes the list length 3 in the sums below.
        for (const char* name : {"level01", "level02", "level03"}) {
            WriteScene(name, R"({"objects": [{"name": "Level", "components": [
                {"$type": "SceneContext"}, {"$type": "LevelSceneInstaller", "_levelType": "Boss"},
                {"$type": "LevelEventsProbe"}]}]})");
            levels.Levels.push_back({name, ""});
        }
        upgrades.EvolutionUpgrades = {{0, 10, false}};
        skins.Skins.resize(3);
        timings.CheckNetConnectionDelay = 2.f;
        // Once main has loaded, its scope becomes the default parent for scenes that follow, which
        // is how a level's scope reaches what main binds. Every other scene is taken for a level
        // and noted in load order. The subscription has to be in place before Start loads main.
        loadedSub = scenes.SceneLoaded.Subscribe([this](Engine::Scene& s) {
            if (s.Name() == "main") {
                directory.SetDefaultParent(s.FindComponent<Engine::SceneContext>()->GetScope());
            } else {
                loadedLevels.push_back(s.Name());
            }
        });
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void WriteScene(const std::string& name, const char* json) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the file is registered.
        std::ofstream(dir / (name + ".json")) << json;
        scenes.RegisterSceneFile(name, dir / (name + ".json"));
    }

    // Brings the game up in a fixed order: fixture objects bound, project bindings installed,
    // scope initialized, level number set, main loaded. The number goes into the profile before
    // main loads, because the first level is picked from it; set later, it would miss that choice.
    void Start(int levelNumber = 1) {
        // The interface is spelled out here so that the fake is found under IGameSaver and not
        // under its own type. The configs are bound as the types they are.
        app.BindReference<Save::IGameSaver>(saver);
        app.BindReference(levels);
        app.BindReference(upgrades);
        app.BindReference(skins);
        app.BindReference(timings);
        app.SetSearchRoot(&scenes.CreateScene("Application"), nullptr);
        Installers::ProjectInstaller(services, scenes, dir).InstallBindings(app);
        app.Initialize();
        Profile().LevelNumber = levelNumber;
        // Main hangs below the application scope, which must be said before the scene is loaded.
        directory.SetParentForScene("main", &app);
        scenes.LoadSceneAdditive("main");
        Frames(4);
    }
    // Steps the loop by hand at a fixed 1/60 s, so results don't depend on the clock. The four
    // frames of Start make about 0.067 s of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            loop.RunFrame(1.f / 60.f);
        }
    }
    Profiles::GameProfile& Profile() {
        return app.Resolve<Profiles::IGameProfileController>().GetGameProfile();
    }
    // Resolved from main's scope rather than the application's, so it can be called only after
    // Start. Main stays loaded across level changes, and the lookup keeps working after them.
    Core::IGameController& Controller() {
        return scenes.GetScene("main")
            ->FindComponent<Engine::SceneContext>()
            ->GetScope()
            ->Resolve<Core::IGameController>();
    }
};
} // namespace

TEST_F(LevelFlow, LevelNumberPicksSceneModuloTheList) {
    // Level numbers count from 1 and the list from 0: with three scenes, 1, 4 and 7 give (n - 1) %
    // 3 = 0, the first scene each time.
    for (int level : {1, 4, 7}) {
        Configs::LevelsConfig cfg;
        cfg.Levels = levels.Levels;
        TestSupport::FakeProfileController fixed;
        fixed.incrementsLevel = false;
        fixed.profile.LevelNumber = level;
        Core::LevelEvents events;
        Core::SceneManager manager(cfg, fixed, events, scenes);
        EXPECT_EQ(manager.GetLevelSceneIndex(), 0) << level;
        EXPECT_EQ(manager.LevelSceneName(), "level01");
        // The config changes after the manager was built and the answer follows, so the manager
        // has to look at the config on each call and not keep a copy from construction.
        cfg.Override = true;
        cfg.OverrideName = "level03";
        EXPECT_EQ(manager.LevelSceneName(), "level03") << "Override plays one scene for every level";
    }
}

TEST_F(LevelFlow, StartUpLoadsTheLevelAndAnnouncesItAsActiveScene) {
    // Level 2 gives index (2 - 1) % 3 = 1, the second scene.
    Start(2);
    ASSERT_EQ(loadedLevels, (std::vector<std::string>{"level02"}));
    EXPECT_EQ(scenes.ActiveScene(), scenes.GetScene("level02"))
        << "OnLevelLoaded made the level the active scene";
    EXPECT_TRUE(Controller().FirstSessionLevel());
}

TEST_F(LevelFlow, OpenNextLevelUnloadsOldLoadsNewAndCountsThePlay) {
    Start(3);
    Controller().OpenNextLevel();
    // No frame has run since the call, so these two checks see what the request itself did. The
    // profile and the load list are checked after the frames below.
    EXPECT_FALSE(scenes.IsSceneLoaded("level03")) << "the unload named the old level's scene";
    EXPECT_TRUE(scenes.IsSceneLoaded("level01"))
        << "the load named the new level's scene (4 wraps to the first)";
    Frames(3);
    EXPECT_EQ(Profile().LevelNumber, 4);
    // A move to the next level counts as one play; the restart test expects this counter to stay
    // at 0.
    EXPECT_EQ(Profile().LevelsPlayed, 1);
    EXPECT_FALSE(Controller().FirstSessionLevel());
    EXPECT_EQ(loadedLevels, (std::vector<std::string>{"level03", "level01"}));
    EXPECT_EQ(scenes.GetScene("level03"), nullptr);
}

TEST_F(LevelFlow, RestartReloadsAFreshCopyAndKeepsTheCounters) {
    Start(1);
    Controller().RestartLevel();
    Frames(3);
    // The same name twice means that a second load took place and the old scene was not simply
    // kept.
    EXPECT_EQ(loadedLevels, (std::vector<std::string>{"level01", "level01"}));
    EXPECT_NE(scenes.GetScene("level01"), nullptr);
    EXPECT_EQ(Profile().LevelNumber, 1);
    EXPECT_EQ(Profile().LevelsPlayed, 0);
    // The flag falls with a restart as well, not just with a move to another level.
    EXPECT_FALSE(Controller().FirstSessionLevel());
}

TEST_F(LevelFlow, UnloadedLevelsSubscribersAreNotCalled) {
    Start(1);
    // These events live in the application scope and outlast the level scenes, so the reference
    // stays valid across the change. A probe that failed to unsubscribe would still be called
    // through them.
    auto& events = app.Resolve<Core::LevelEvents>();
    events.OnLevelStarted.Fire();
    EXPECT_EQ(LevelEventsProbe::started, 1);
    Controller().OpenNextLevel();
    Frames(3);
    events.OnLevelStarted.Fire();
    // One from the first level plus one from the second. Had the old probe stayed subscribed, the
    // second firing would have made it 3.
    EXPECT_EQ(LevelEventsProbe::started, 2) << "only the new level's probe answered";
}

TEST(LevelControllerProxy, AnswersWithTheNewestController) {
    struct Controller : Core::ILevelController {
        float p;
        explicit Controller(float v) : p(v) {}
        float Progress() const override { return p; }
    } a(0.1f), b(0.2f);
    // Declared after both controllers, so it goes first and never outlives what was added to it.
    Core::LevelControllerProxy proxy;
    EXPECT_EQ(proxy.LevelController(), nullptr);
    proxy.Add(a);
    proxy.Add(b);
    EXPECT_EQ(proxy.LevelController(), &b);
    proxy.Remove(b);
    // Removing the newest brings back the one added before it, not null, so the proxy has to
    // remember earlier controllers.
    EXPECT_EQ(proxy.LevelController(), &a);
}

TEST(LevelSceneInstaller, FinishTypeMapsToStoredLevelType) {
    struct Case {
        EFinishType finish;
        ELevelType level;
    };
    // The type is written out on each entry because a range-for can't deduce the element type from
    // bare nested braces. None and Simple share the Default level type; the other three each have
    // their own.
    for (const Case& c :
         {Case{EFinishType::None, ELevelType::Default}, Case{EFinishType::Simple, ELevelType::Default},
          Case{EFinishType::BossFight, ELevelType::Boss},
          Case{EFinishType::Devolution, ELevelType::Devolution},
          Case{EFinishType::Walls, ELevelType::Walls}}) {
        EXPECT_EQ(Installers::LevelSceneInstaller::LevelTypeForFinish(c.finish), c.level);
    }
    // A finish type outside the table must throw and not fall back to Default. FAIL is reached
    // only when nothing was thrown.
    try {
        Installers::LevelSceneInstaller::LevelTypeForFinish(static_cast<EFinishType>(9));
        FAIL();
    } catch (const Engine::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.Parameter(), "levelType");
    }
}

// EndLevel passes on the first outcome and drops later ones until AnnounceLevelLoaded opens the
// next level. Here the false after true is lost, while the false after the second announcement is
// heard.
TEST(LevelEvents, ALevelEndsOnceUntilTheNextIsAnnounced) {
    Game::Core::LevelEvents events;
    std::vector<bool> ends;
    auto sub = events.OnLevelEnded.Subscribe([&](bool won) { ends.push_back(won); });
    events.AnnounceLevelLoaded();
    events.EndLevel(true);
    events.EndLevel(false);
    EXPECT_EQ(ends, (std::vector<bool>{true}));
    events.AnnounceLevelLoaded();
    EXPECT_FALSE(events.LevelEnded());
    events.EndLevel(false);
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
}
