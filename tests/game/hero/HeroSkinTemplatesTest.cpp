// Every skin template of the configured chain loads as a usable skin: the states the hero's
// animation wrapper plays, the attack's hit reaching the state machine's signal, a top point
// that rises along the chain, advanced looks richer than the common ones, and every creature
// staying above the track through the motions it plays while the hero runs.
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "game/hero/HeroSkin.h"
#include "game/installers/GameComponents.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Game::Hero {
namespace {

const char* const kChain[] = {"Egg",      "Vraptormon", "Deinonychus",  "Rhamphorhynchus", "Dimetrodon",
                              "Stegomon", "Raptormon",  "Anchilosauro", "Triceramon",      "Tyrannomon"};

class SkinTemplates : public ::testing::Test {
protected:
    Engine::Services services;
    Engine::ComponentRegistry registry;
    Engine::SceneLoader loader{registry, HATCHLING_DEFAULT_CONTENT_DIR};
    std::unique_ptr<Engine::Scene> scene;

    void SetUp() override {
        Installers::RegisterGameComponents(registry);
        scene = std::make_unique<Engine::Scene>(services, "skins");
    }
    void TearDown() override { scene.reset(); }

    HeroSkin* Load(const std::string& name) {
        std::vector<std::string> errors;
        Engine::GameObject* object =
            loader.Instantiate(*scene, "prefabs/hero/" + name + ".json", nullptr, errors);
        for (const auto& e : errors) {
            ADD_FAILURE() << e;
        }
        return object ? object->GetComponent<HeroSkin>() : nullptr;
    }
};

TEST_F(SkinTemplates, EveryCreatureLoadsWithTheStatesTheHeroPlaysAndGrowsAlongTheChain) {
    float lastCommon = 0.f, lastAdvanced = 0.f;
    for (const char* creature : kChain) {
        const std::string name = creature;
        const bool hasAdvanced = name != "Egg";
        for (const bool advanced : {false, true}) {
            if (advanced && !hasAdvanced) {
                continue;
            }
            const std::string file = name + (advanced ? "Advanced" : "");
            HeroSkin* skin = Load(file);
            ASSERT_NE(skin, nullptr) << file;
            auto* animator = skin->Object().GetComponentInChildren<Engine::Animator>(true);
            ASSERT_NE(animator, nullptr) << file;
            for (const char* state : {"None", "Death", "Win", "Attack", "Hurt"}) {
                EXPECT_TRUE(animator->HasState(state)) << file << " has no " << state;
            }
            EXPECT_NE(skin->Animator(), nullptr) << file;
            float& last = advanced ? lastAdvanced : lastCommon;
            EXPECT_GT(skin->SkinHeght(), last) << file << " is not taller than the creature before it";
            last = skin->SkinHeght();
            if (advanced) {
                HeroSkin* common = Load(name);
                ASSERT_NE(common, nullptr);
                EXPECT_GT(skin->Object().GetComponentsInChildren<Engine::MeshRenderer>(true).size(),
                          common->Object().GetComponentsInChildren<Engine::MeshRenderer>(true).size())
                    << file << " is no richer than " << name;
            }
        }
    }
}

// The skin's root stands on the track (y 0). A part pivoting about the wrong point, such as an
// egg rolling about its base, turns the creature under the ground, where the track hides it
// while the bar above it still shows.
TEST_F(SkinTemplates, EveryCreatureStaysAboveTheTrackWhileItRunsAndIdles) {
    struct Motion {
        const char* state;
        float speedRate;
    };
    const Motion motions[] = {{"None", 1.f}, {"None", 0.5f}, {"Idle", 0.f}, {"Win", 0.f}};
    for (const char* creature : kChain) {
        for (const std::string suffix : {"", "Advanced"}) {
            const std::string file = creature + suffix;
            if (file == "EggAdvanced") {
                continue;
            }
            HeroSkin* skin = Load(file);
            ASSERT_NE(skin, nullptr) << file;
            auto* animator = skin->Object().GetComponentInChildren<Engine::Animator>(true);
            ASSERT_NE(animator, nullptr) << file;
            const auto renderers = skin->Object().GetComponentsInChildren<Engine::MeshRenderer>(true);
            ASSERT_FALSE(renderers.empty()) << file;
            const float height = skin->SkinHeght();
            for (const Motion& motion : motions) {
                ASSERT_TRUE(animator->Play(motion.state, 0.f)) << file << " " << motion.state;
                animator->SetFloat("SpeedRate", motion.speedRate);
                animator->SetFloat("RunSpeed", 1.f);
                float lowestTop = 1e9f, lowestPart = 1e9f;
                // Two seconds in small steps: every motion's cycle is shorter than that.
                for (int step = 0; step < 120; ++step) {
                    animator->Advance(1.f / 60.f);
                    float top = -1e9f, bottom = 1e9f;
                    for (Engine::MeshRenderer* r : renderers) {
                        const float y = r->GetTransform().Position().y;
                        top = std::max(top, y);
                        bottom = std::min(bottom, y);
                    }
                    lowestTop = std::min(lowestTop, top);
                    lowestPart = std::min(lowestPart, bottom);
                }
                EXPECT_GT(lowestTop, 0.4f * height)
                    << file << " in " << motion.state << " sinks under the track (its highest part at "
                    << lowestTop << ")";
                EXPECT_GT(lowestPart, -0.1f * height)
                    << file << " in " << motion.state << " puts a part " << -lowestPart << " under the track";
            }
        }
    }
}

TEST_F(SkinTemplates, TheAttacksBlowReachesTheSkinsHitSignalOnce) {
    HeroSkin* skin = Load("Raptormon");
    ASSERT_NE(skin, nullptr);
    auto* animator = skin->Object().GetComponentInChildren<Engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    int hits = 0;
    Engine::Subscription s = skin->OnHit().Subscribe([&hits] { ++hits; });
    ASSERT_TRUE(animator->Play("Attack", 0.f));
    animator->Advance(0.3f);
    EXPECT_EQ(hits, 0);
    animator->Advance(0.2f); // past the middle of the 0.8 s blow
    EXPECT_EQ(hits, 1);
    animator->Advance(0.5f);
    EXPECT_EQ(hits, 1);
}

} // namespace
} // namespace Game::Hero
