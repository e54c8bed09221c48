// The hero test level played headless by the whole game with --autoplay, started by the main
// menu and the level controller as any level is: the start tap and the steering arrive as
// injected touches, the hero runs the track from the start to the end of its path between the
// borders, evolves on the food and shows the new skin, drawn above the track every frame, with
// the hero's capsule growing along.
#include "engine/core/ObservableValue.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "game/app/GameApplication.h"
#include "game/configs/GameplayConfig.h"
#include "game/core/LevelEvents.h"
#include "game/hero/HeroBuilder.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/hero/IHeroFacade.h"
#include "game/vocabulary/Enumerations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unistd.h>

namespace Game::Hero {
namespace {

TEST(HeroTestLevel, AutoplayRunsItFromStartToEndAndEvolvesOnFood) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("hatchling_hero_level_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    Core::LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.dataDir = dataDir;
    options.scene = std::filesystem::path(HATCHLING_DEFAULT_CONTENT_DIR) / "levels" / "hero-test.json";
    {
        App::GameApplication app(options);
        ASSERT_TRUE(app.Start());
        const float border =
            float(app.ApplicationScope().Resolve<Configs::GameplayConfig>().AbsBorderPositionX);

        IHeroFacade* hero = nullptr;
        IHeroDataStorage* data = nullptr;
        HeroBuilder* builder = nullptr;
        Engine::CapsuleCollider* capsule = nullptr;
        float firstCapsuleHeight = 0.f;
        const Engine::RenderWorld* world = app.GetServices().Find<Engine::RenderWorld>();
        ASSERT_NE(world, nullptr);
        float firstProgress = -1.f, lastProgress = 0.f, minX = 0.f, maxX = 0.f;
        bool progressNeverFell = true;
        std::vector<int> skinsShown;
        bool ranBehindTheMenu = false, sawGameplay = false;
        std::vector<bool> levelEnds;
        Engine::Subscription endWatch;
        int frame = 0;
        // The run is over when the finish line ends the level (a little before the path's end)
        // or the hero reaches the path's end.
        for (; frame < 2400 && levelEnds.empty() && lastProgress < 0.999f; ++frame) {
            ASSERT_TRUE(app.Step()) << "the game quit at frame " << frame;
            Engine::Scope* level = app.LevelSceneScope();
            if (!hero && level && level->IsInitialized()) {
                hero = level->TryResolve<IHeroFacade>();
                data = level->TryResolve<IHeroDataStorage>();
                ASSERT_TRUE(hero && data) << "the test level has no hero";
                endWatch = level->Resolve<Core::LevelEvents>().OnLevelEnded.Subscribe(
                    [&](bool won) { levelEnds.push_back(won); });
                builder = hero->Transform().Object().GetComponentInChildren<HeroBuilder>(true);
                ASSERT_NE(builder, nullptr);
                ASSERT_EQ(builder->MaxIndex(), 9) << "the level's chain of skins was not built";
                for (int i = 0; i <= builder->MaxIndex(); ++i) {
                    ASSERT_NE(builder->SkinAt(i), nullptr) << "skin template " << i << " could not be used";
                }
                capsule = hero->Transform().Object().GetComponent<Engine::CapsuleCollider>();
                ASSERT_NE(capsule, nullptr) << "the hero template has no capsule";
                firstCapsuleHeight = capsule->Height();
            }
            if (!hero) {
                continue;
            }
            // The level is started from the main menu, which gives way to the gameplay screen.
            if (auto* screen = app.MainSceneScope()->TryResolve<Engine::ObservableValue<EScreen>>()) {
                sawGameplay = sawGameplay || screen->Value() == EScreen::Gameplay;
                ranBehindTheMenu = ranBehindTheMenu ||
                                   (screen->Value() == EScreen::MainMenu && hero->LevelProgress() > 0.05f);
            }
            const float progress = hero->LevelProgress();
            if (firstProgress < 0.f) {
                firstProgress = progress;
            }
            progressNeverFell = progressNeverFell && progress >= lastProgress - 1e-4f;
            lastProgress = progress;
            const Engine::Vec3 p = hero->Position();
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
            if (skinsShown.empty() || skinsShown.back() != builder->CurrentIndex()) {
                skinsShown.push_back(builder->CurrentIndex());
            }
            // What the player sees: the shown creature is in the hero's active hierarchy, all its
            // parts are drawn at a real size, and it stands above the track.
            HeroSkin* shown = builder->SkinAt(builder->CurrentIndex());
            ASSERT_TRUE(shown->Object().ActiveInHierarchy()) << "frame " << frame;
            const auto parts = shown->Object().GetComponentsInChildren<Engine::MeshRenderer>();
            ASSERT_FALSE(parts.empty()) << "frame " << frame;
            float top = -1e9f;
            for (Engine::MeshRenderer* part : parts) {
                ASSERT_NE(std::find(world->MeshRenderers().begin(), world->MeshRenderers().end(), part),
                          world->MeshRenderers().end())
                    << part->Object().Name() << " is not drawn at frame " << frame;
                const Engine::Mat4& m = part->GetTransform().LocalToWorld();
                ASSERT_GT(glm::length(Engine::Vec3(m[0])) * glm::length(Engine::Vec3(m[1])), 1e-4f)
                    << part->Object().Name() << " is scaled to nothing at frame " << frame;
                top = std::max(top, part->GetTransform().Position().y - p.y);
            }
            ASSERT_GT(top, 0.4f * shown->SkinHeght())
                << shown->Object().Name() << " is under the track at frame " << frame;
        }
        ASSERT_NE(hero, nullptr) << "the level never loaded";
        EXPECT_TRUE(sawGameplay) << "the gameplay screen never showed";
        EXPECT_FALSE(ranBehindTheMenu) << "the hero ran while the main menu was still up";
        EXPECT_LT(firstProgress, 0.1f);
        EXPECT_GE(lastProgress, 0.9f)
            << "the hero stopped at " << lastProgress << " after " << frame << " frames";
        EXPECT_EQ(levelEnds, (std::vector<bool>{true})) << "the finish line should end the level once, won";
        EXPECT_TRUE(progressNeverFell);
        EXPECT_LE(maxX, border);
        EXPECT_GE(minX, -border);
        EXPECT_GT(maxX - minX, 0.2f) << "the autoplay finger never steered";
        // Food made it evolve, and the builder followed with the next skins, one at a time.
        EXPECT_GE(data->EvolutionNumber().Value(), 2);
        ASSERT_GE(skinsShown.size(), 3u);
        for (size_t i = 0; i < skinsShown.size(); ++i) {
            EXPECT_EQ(skinsShown[i], int(i));
        }
        EXPECT_TRUE(builder->SkinAt(builder->CurrentIndex())->Object().ActiveSelf());
        EXPECT_FALSE(builder->SkinAt(0)->Object().ActiveSelf());
        EXPECT_FALSE(hero->IsDead());
        EXPECT_GT(capsule->Height(), firstCapsuleHeight * 1.2f)
            << "the capsule did not grow with the creature";
    }
    std::filesystem::remove_all(dataDir);
}

} // namespace
} // namespace Game::Hero
