// A headless run down the middle of the shipped first level: the real scopes, scene loading and
// physics, a scripted runner tagged as the player following the level path. The level must end
// (won at the finish or lost in the water) exactly once, and soon: never a hang.
#include "engine/core/Json.h"
#include "engine/di/SceneContext.h"
#include "engine/di/ScopeDirectory.h"
#include "engine/frame/FrameLoop.h"
#include "engine/path/SplinePath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "game/configs/LevelsConfig.h"
#include "game/configs/SkinsConfig.h"
#include "game/configs/TimingsConfig.h"
#include "game/configs/UpgradesConfig.h"
#include "game/core/LevelEvents.h"
#include "game/installers/GameComponents.h"
#include "game/installers/ProjectInstaller.h"
#include "game/profiles/IGameProfileController.h"
#include "game/save/IGameSaver.h"
#include "support/game/FakeGameSaver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

using namespace Game;

namespace {

const std::filesystem::path kContent = HATCHLING_DEFAULT_CONTENT_DIR;

using MemorySaver = TestSupport::FakeGameSaver;

// Runs along the path points at a steady speed, a little above the ground, one step per
// physics step, the way the hero would with nobody steering.
struct ScriptedRunner : Engine::Component {
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::FixedUpdate;
    std::vector<Engine::Vec3> points;
    size_t next = 1;
    float speed = 12.f;
    void FixedUpdate() override {
        float budget = speed * 0.02f;
        Engine::Vec3 position = GetTransform().Position() - Engine::Vec3(0.f, 0.6f, 0.f);
        while (budget > 0.f && next < points.size()) {
            const Engine::Vec3 towards = points[next] - position;
            const float distance = glm::length(towards);
            if (distance <= budget) {
                position = points[next++];
                budget -= distance;
            } else {
                position += towards / distance * budget;
                budget = 0.f;
            }
        }
        GetTransform().SetPosition(position + Engine::Vec3(0.f, 0.6f, 0.f));
    }
};

TEST(Level01Run, ARunDownTheMiddleEndsOnce) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("hatchling_level01_run_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Engine::Services services;
    Engine::ComponentRegistry registry;
    Installers::RegisterGameComponents(registry);
    Engine::SceneLoader loader{registry, kContent};
    Engine::SceneManager scenes{services, loader};
    Engine::Time time;
    Engine::Timers timers;
    Engine::FrameLoop loop{time, timers, scenes};
    Engine::PhysicsWorld physics{services};
    physics.Attach(loop);
    Engine::ScopeDirectory directory;
    Engine::PlatformEvents platformEvents;
    Engine::DataDirectory dataDirectory{dir};
    Engine::Preferences preferences{dir / "preferences.json"};
    services.Register(directory);
    services.Register(platformEvents);
    services.Register(timers);
    services.Register(time);
    services.Register(loader);
    services.Register(dataDirectory);
    services.Register(preferences);

    std::ofstream(dir / "main.json") << R"({"objects": [{"name": "Main", "components": [
        {"$type": "SceneContext"}, {"$type": "MainSceneInstaller"}, {"$type": "GameplayAnalytics"}]}]})";
    scenes.RegisterSceneFile("main", dir / "main.json");
    // The shipped level without its hero and the cameras that follow it: a scripted runner takes
    // the hero's place, so the test needs none of the hero's configuration.
    std::string jsonError;
    std::optional<Engine::Json> level01 = Engine::LoadJsonFile(kContent / "levels/level01.json", jsonError);
    ASSERT_TRUE(level01) << jsonError;
    auto& levelChildren = (*level01)["objects"][0]["children"];
    for (const char* id : {"hero", "cameras"}) {
        for (auto it = levelChildren.begin(); it != levelChildren.end(); ++it) {
            if ((*it).value("id", "") == id) {
                levelChildren.erase(it);
                break;
            }
        }
    }
    ASSERT_TRUE(Engine::SaveJsonFile(dir / "level01.json", *level01, jsonError)) << jsonError;
    scenes.RegisterSceneFile("level01", dir / "level01.json");

    Engine::Scope app{"application"};
    MemorySaver saver;
    Configs::LevelsConfig levels;
    levels.Levels.push_back({"level01", ""});
    Configs::UpgradesConfig upgrades;
    upgrades.EvolutionUpgrades = {{0, 10, false}};
    Configs::SkinsConfig skins;
    skins.Skins.resize(3);
    Configs::TimingsConfig timings;
    timings.CheckNetConnectionDelay = 2.f;
    app.BindReference<Save::IGameSaver>(saver);
    app.BindReference(levels);
    app.BindReference(upgrades);
    app.BindReference(skins);
    app.BindReference(timings);
    app.SetSearchRoot(&scenes.CreateScene("Application"), nullptr);
    Installers::ProjectInstaller(services, scenes, dir).InstallBindings(app);
    app.Initialize();

    std::vector<bool> ends;
    auto endSub =
        app.Resolve<Core::LevelEvents>().OnLevelEnded.Subscribe([&](bool won) { ends.push_back(won); });
    auto loadedSub = scenes.SceneLoaded.Subscribe([&](Engine::Scene& s) {
        if (s.Name() == "main") {
            directory.SetDefaultParent(s.FindComponent<Engine::SceneContext>()->GetScope());
        }
    });
    directory.SetParentForScene("main", &app);
    scenes.LoadSceneAdditive("main");
    for (int i = 0; i < 6; ++i) {
        loop.RunFrame(1.f / 60.f);
    }
    Engine::Scene* level = scenes.GetScene("level01");
    ASSERT_NE(level, nullptr) << "level01 did not load";
    auto* path = level->FindComponent<Engine::SplinePath>();
    ASSERT_NE(path, nullptr);

    auto& runnerObject = level->CreateObject("Runner");
    runnerObject.SetTag("Player");
    runnerObject.GetTransform().SetPosition(path->Points().front() + Engine::Vec3(0.f, 0.6f, 0.f));
    auto& body = runnerObject.AddComponent<Engine::Rigidbody>();
    body.SetIsKinematic(true);
    runnerObject.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
    auto& runner = runnerObject.AddComponent<ScriptedRunner>();
    for (const auto& point : path->Points()) {
        runner.points.push_back(path->GetTransform().Position() + point);
    }

    // Well past the time the path takes at this speed: a level that never ends fails here.
    const float pathSeconds = path->Length() / runner.speed;
    int frames = 0;
    while (ends.empty() && frames < int((pathSeconds + 5.f) * 60.f)) {
        loop.RunFrame(1.f / 60.f);
        ++frames;
    }
    for (int i = 0; i < 120; ++i) {
        loop.RunFrame(1.f / 60.f); // nothing may end it a second time
    }
    EXPECT_EQ(ends.size(), 1u) << "after " << frames << " frames of a " << pathSeconds << " s path";
    scenes.UnloadSceneAsync("level01");
    scenes.UnloadSceneAsync("main");
    loop.RunFrame(1.f / 60.f);
    loop.RunFrame(1.f / 60.f);
    std::filesystem::remove_all(dir);
}

} // namespace
