// The developer cheats in the real game, in a window on SDL's offscreen driver: each key of the
// key map does its cheat with --dev (won, lost, next level, coins, evolution, rage, health), and
// without --dev the same keys do nothing.
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/UiText.h"
#include "game/app/GameApplication.h"
#include "game/core/LaunchOptions.h"
#include "game/core/LevelEvents.h"
#include "game/dev/DevCheats.h"
#include "game/dev/DevMenuView.h"
#include "game/dev/DevScreen.h"
#include "game/dev/FpsCounter.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/hero/IHeroFacade.h"
#include "game/profiles/IGameProfileController.h"
#include "game/ui/HudMoneyElement.h"
#include "game/ui/hud/HudTestSpeedElement.h"
#include "game/ui/menu/UiMainMenu.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;

class CheatRun {
public:
    CheatRun(const std::string& name, std::vector<std::string> flags, bool windowed = true)
        : _dir(fs::path(::testing::TempDir()) /
               ("hatchling-dev-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // A returning player who has answered the privacy question, so the menu is free to tap.
        std::ofstream(_dir / "save.dat") << R"({"$format": 1, "HasUserConsent": true, "LevelNumber": 2})";
        // A small window keeps the software renderer quick.
        flags.insert(flags.end(), {"--data-dir", _dir.string(), "--frames", "100000", "--size", "144x256"});
        if (!windowed) {
            flags.push_back("--headless");
        }
        std::string error;
        auto options = Game::Core::ParseLaunchOptions(flags, error);
        EXPECT_TRUE(options) << error;
        app = std::make_unique<Game::App::GameApplication>(*options);
    }
    ~CheatRun() {
        app.reset();
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }

    bool Start() {
        if (!app->Step()) {
            return false;
        }
        events = &app->ApplicationScope().Resolve<Game::Core::LevelEvents>();
        _subscriptions += events->OnLevelLoaded.Subscribe([this] { ++loads; });
        _subscriptions += events->OnLevelStarted.Subscribe([this] { ++starts; });
        _subscriptions += events->OnLevelEnded.Subscribe([this](bool won) { ends.push_back(won); });
        return true;
    }
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            if (!app->Step()) {
                return false;
            }
        }
        return done();
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            app->Step();
        }
    }
    // Waits for the next load (unless it has happened), taps the menu, and runs until the
    // level has started.
    bool PlayLevel(bool loaded = false) {
        const int loadsBefore = loads, startsBefore = starts;
        if (!loaded && !StepUntil([&] { return loads > loadsBefore; })) {
            return false;
        }
        Steps(30); // the veil lifts, the menu takes taps
        auto* menu = app->MainSceneScope()->TryResolve<Game::Ui::UiMainMenu>();
        if (!menu) {
            return false;
        }
        menu->Tap();
        return StepUntil([&] { return starts > startsBefore; });
    }
    // One key press as the platform reports it: down for a frame, then up.
    void Press(const char* key) {
        app->GetInput().InjectKeyDown(key);
        app->Step();
        app->GetInput().InjectKeyUp(key);
        app->Step();
    }
    Game::Profiles::GameProfile& Profile() {
        return app->ApplicationScope().Resolve<Game::Profiles::IGameProfileController>().GetGameProfile();
    }
    Game::Hero::IHeroDataStorage& HeroData() {
        return app->LevelSceneScope()->Resolve<Game::Hero::IHeroDataStorage>();
    }
    Game::Hero::IHeroFacade& Hero() { return app->LevelSceneScope()->Resolve<Game::Hero::IHeroFacade>(); }

    std::unique_ptr<Game::App::GameApplication> app;
    Game::Core::LevelEvents* events = nullptr;
    int loads = 0, starts = 0;
    std::vector<bool> ends;

private:
    fs::path _dir;
    Engine::SubscriptionBag _subscriptions;
};

TEST(DevCheatsRun, EveryCheatKeyDoesItsCheatInAWindowedRun) {
    CheatRun run("keys", {"--dev"});
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.PlayLevel());
    ASSERT_NE(run.app->MainSceneScope()->TryResolve<Game::Dev::DevCheats>(), nullptr);

    // F7: coins, on the profile and at once on the HUD.
    const int64_t coins = run.Profile().Coins.Value();
    run.Press("F7");
    EXPECT_EQ(run.Profile().Coins.Value(), coins + Game::Dev::DevCheats::AddedCoins);
    auto* money = run.app->Scenes().GetScene("main")->FindComponent<Game::Ui::HudMoneyElement>(true);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->LastSetValue(), coins + Game::Dev::DevCheats::AddedCoins);

    // F4: the hero gains 50 experience points: more health, or (past the creature's maximum) the
    // next creature.
    const float health = run.HeroData().HealthPoints().Value();
    const int evolutionBefore = run.HeroData().EvolutionNumber().Value();
    run.Press("F4");
    EXPECT_TRUE(run.HeroData().HealthPoints().Value() > health ||
                run.HeroData().EvolutionNumber().Value() > evolutionBefore)
        << "health " << health << " -> " << run.HeroData().HealthPoints().Value();

    // F5: a jump in evolution.
    const int evolution = run.HeroData().EvolutionNumber().Value();
    run.Press("F5");
    EXPECT_TRUE(run.StepUntil([&] { return run.HeroData().EvolutionNumber().Value() > evolution; }, 300))
        << "still at evolution " << run.HeroData().EvolutionNumber().Value();

    // F6: rage on, and off again.
    ASSERT_FALSE(run.Hero().InRage());
    run.Press("F6");
    EXPECT_TRUE(run.Hero().InRage());
    run.Press("F6");
    EXPECT_FALSE(run.Hero().InRage());

    // F1: won, exactly once however often it is pressed.
    run.Press("F1");
    run.Press("F1");
    EXPECT_EQ(run.ends, std::vector<bool>{true});

    // F3: the next level loads; asked again before it has loaded, nothing more happens. Then F2
    // loses the new level.
    const int level = run.Profile().LevelNumber;
    const int loads = run.loads;
    run.app->GetInput().InjectKeyDown("F3");
    run.app->Step();
    EXPECT_FALSE(run.app->MainSceneScope()->Resolve<Game::Dev::DevCheats>().CanChangeLevel());
    run.app->MainSceneScope()->Resolve<Game::Dev::DevCheats>().NextLevel();
    run.app->GetInput().InjectKeyUp("F3");
    ASSERT_TRUE(run.StepUntil([&] { return run.loads > loads; }));
    EXPECT_EQ(run.Profile().LevelNumber, level + 1);
    run.Steps(60);
    EXPECT_EQ(run.loads, loads + 1) << "a second request during the change asked for another level";
    ASSERT_TRUE(run.PlayLevel(true));
    run.Press("F2");
    EXPECT_EQ(run.ends, (std::vector<bool>{true, false}));
}

TEST(DevCheatsRun, TheInGameDeveloperMenuFreezesTheGameAndShowsVersionRateAndSpeed) {
    CheatRun run("menu", {"--dev"});
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.PlayLevel());
    Engine::Scene& main = *run.app->Scenes().GetScene("main");
    auto* menu = main.FindComponent<Game::Dev::DevMenuView>(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Object().ActiveInHierarchy()) << "--dev shows the developer strip";
    auto& time = run.app->GetServices().Get<Engine::Time>();
    menu->Open();
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.f);
    time.SetTimeScale(0.5f); // something else changed it meanwhile
    menu->Close();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FLOAT_EQ(time.TimeScale(), 1.f);

    auto* screen = main.FindComponent<Game::Dev::DevScreen>(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->VersionText(), "#0") << "the game runs configuration V00";
    auto* fps = main.FindComponent<Game::Dev::FpsCounter>(true);
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->Label(), "60 FPS") << "fixed 1/60 s frames";
    auto* speed = main.FindComponent<Game::Ui::HudTestSpeedElement>(true);
    ASSERT_NE(speed, nullptr);
    speed->SetValue(1.5f);
    EXPECT_FLOAT_EQ(speed->Speed().Value(), 1.5f);
    EXPECT_EQ(speed->ValueText(), "1.50");
}

TEST(DevCheatsRun, WithoutTheDeveloperSettingTheKeysDoNothing) {
    CheatRun run("off", {}, false);
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.PlayLevel());
    EXPECT_EQ(run.app->MainSceneScope()->TryResolve<Game::Dev::DevCheats>(), nullptr);
    auto* menu = run.app->Scenes().GetScene("main")->FindComponent<Game::Dev::DevMenuView>(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->Object().ActiveInHierarchy()) << "a player sees no developer strip";
    const int64_t coins = run.Profile().Coins.Value();
    for (const char* key : {"F1", "F2", "F3", "F6", "F7"}) {
        run.Press(key);
    }
    EXPECT_TRUE(run.ends.empty());
    EXPECT_EQ(run.Profile().Coins.Value(), coins);
    EXPECT_FALSE(run.Hero().InRage());
}

TEST(DevCheatsRun, CheatsOnTheLastCreatureAndInTheMenuLeaveTheSaveSound) {
    CheatRun run("last-skin", {"--dev"}, false);
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.StepUntil([&] { return run.loads > 0; }));
    run.Steps(30);
    // In the menu nothing is being played: win and lose wait for the run.
    run.Press("F1");
    run.Press("F2");
    EXPECT_TRUE(run.ends.empty());
    run.loads = 0;
    run.starts = 0;
    auto* menu = run.app->MainSceneScope()->TryResolve<Game::Ui::UiMainMenu>();
    ASSERT_NE(menu, nullptr);
    menu->Tap();
    ASSERT_TRUE(run.StepUntil([&] { return run.starts > 0; }));
    // Evolution pressed far past the last creature.
    for (int i = 0; i < 12; ++i) {
        run.Press("F5");
        run.Steps(20);
    }
    const int evolution = run.HeroData().EvolutionNumber().Value();
    run.Press("F5");
    run.Steps(60);
    EXPECT_EQ(run.HeroData().EvolutionNumber().Value(), evolution) << "no creature beyond the last";
    EXPECT_GE(run.Profile().CurrentSkinLevel.Value(), 1);
    EXPECT_EQ(run.Profile().LevelNumber, 2);
}

} // namespace
