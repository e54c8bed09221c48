// The saving services wired the way the composition roots bind them: nothing is written until
// the platform pauses, loses focus or quits while a level is loaded, and the next run starts
// from what was written.
#include "game/profiles/GameProfileBuilder.h"
#include "game/profiles/GameProfileController.h"
#include "game/save/ApplicationEventsListener.h"
#include "game/save/AutoSaver.h"
#include "game/save/GameSaver.h"

#include "SaveTestSupport.h"
#include "engine/di/Scope.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

// Wires one run of the game's saving services in an application scope and drives it by firing
// platform events by hand. The level scope is a child that adds the auto saver, so events lead to
// a save only while that child exists. The test watches for the save file to appear, changes the
// profile between events, and then builds a second run on the same folder to see which change was
// written last.
struct GameRun {
    Engine::Services services;
    Engine::PlatformEvents platform;
    Engine::Scene scene{services, "app"};
    Configs::UpgradesConfig upgrades;
    Configs::SkinsConfig skins;
    // Declared last and so destroyed first, before the scene, configs and platform events that its
    // services work with.
    Engine::Scope app{"app"};

    explicit GameRun(const std::filesystem::path& dataDir) {
        services.Register(platform);
        upgrades.EvolutionUpgrades = {{0, 25, false}};
        skins.Skins.resize(10);
        app.SetSearchRoot(&scene, nullptr);
        app.BindReference(upgrades);
        app.BindReference(skins);
        app.SetExecutionOrder<Profiles::GameProfileController>(10);
        app.BindInterfacesAndSelf<Profiles::GameProfileController, Profiles::IGameProfileController>(
            [](Engine::Scope& s) {
                // Dependencies are resolved when the factory runs, not when it is bound, so the
                // saver and the builder can be bound further down.
                return std::make_unique<Profiles::GameProfileController>(
                    s.Resolve<Save::IGameSaver>(), s.Resolve<Profiles::IGameProfileBuilder>(),
                    s.Resolve<Configs::SkinsConfig>());
            });
        app.BindInterfaces<Profiles::GameProfileBuilder, Profiles::IGameProfileBuilder>([](Engine::Scope& s) {
            return std::make_unique<Profiles::GameProfileBuilder>(s.Resolve<Configs::UpgradesConfig>());
        });
        app.BindInterfaces<Save::GameSaver, Save::IGameSaver>(
            [dataDir](Engine::Scope&) { return std::make_unique<Save::GameSaver>(dataDir); });
        app.BindNewObjectComponent<Save::ApplicationEventsListener, Save::IApplicationEventsListener>(
            "ApplicationEventsListener");
        app.Initialize();
    }

    // The auto saver belongs to the level, but what it resolves is bound in the parent scope, so
    // the level must be created with the application scope as its parent.
    static void BindLevel(Engine::Scope& level) {
        level.BindInterfaces<Save::AutoSaver, Save::IAutoSaver>([](Engine::Scope& s) {
            return std::make_unique<Save::AutoSaver>(s.Resolve<Save::IApplicationEventsListener>(),
                                                     s.Resolve<Profiles::IGameProfileController>(),
                                                     s.Resolve<Save::IGameSaver>());
        });
    }
    Profiles::GameProfile& Profile() {
        return app.Resolve<Profiles::IGameProfileController>().GetGameProfile();
    }
};

} // namespace

TEST(SaveWiring, SavesOnlyOnPauseFocusLossOrQuitWhileALevelIsLoaded) {
    const auto dir = SaveTests::FreshFolder("wiring");
    const auto save = dir / "save.dat";
    {
        GameRun run(dir);
        run.Profile().LevelNumber = 4;
        run.platform.OnQuit.Fire(); // no level yet: nothing saves
        {
            Engine::Scope level("level", &run.app);
            GameRun::BindLevel(level);
            level.Initialize();
            // Runs a frame so that the check below covers the update as well as the
            // initialization.
            run.scene.Update();
            EXPECT_FALSE(std::filesystem::exists(save)) << "starting a level does not save";
            run.platform.OnPause.Fire(false);
            run.platform.OnFocus.Fire(true);
            EXPECT_FALSE(std::filesystem::exists(save)) << "resuming and regaining focus do not save";
            run.platform.OnFocus.Fire(false);
            EXPECT_TRUE(std::filesystem::exists(save));
            // The file exists from here on, so its presence proves nothing more; the coin value
            // tells the later saves apart.
            run.Profile().Coins = 77;
            run.platform.OnQuit.Fire();
        }
        // If this pause still saved, the next run would read 99 and not 77.
        run.Profile().Coins = 99;
        run.platform.OnPause.Fire(true); // the level is gone: its saver no longer answers
    }
    GameRun next(dir);
    EXPECT_EQ(next.Profile().LevelNumber, 4);
    EXPECT_EQ(next.Profile().Coins.Value(), 77);
}
