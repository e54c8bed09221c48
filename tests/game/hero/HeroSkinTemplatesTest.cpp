// Every skin template of the configured chain loads as a usable skin: the states the hero's
// animation wrapper plays, the attack's hit reaching the state machine's signal, a top point
// that rises along the chain, and advanced looks richer than the common ones.
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "game/hero/HeroSkin.h"
#include "game/installers/GameComponents.h"

#include <gtest/gtest.h>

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
