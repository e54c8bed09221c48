// The chain of skins: which templates are built, which skin shows, the advanced replacement
// that must stay within the level's chain, and the hero's capsule following the creature.
#include "game/hero/HeroBuilder.h"
#include "HeroTestRig.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/SceneLoader.h"
#include "game/gameplay/SkinController.h"
#include "game/installers/GameComponents.h"

#include <gtest/gtest.h>

namespace Game::HeroTest {
namespace {

// Checks how HeroBuilder turns the skin list into creatures under the hero. The rig keeps the
// config, profile, store and skin controller alive together, and Build hands the builder a factory
// that records each requested template path in `built`, so a test can tell a fresh build from a
// reuse. The first skin is built during Construct and later ones on demand, so anything that
// should affect the first skin must be set before Build. The capsule test skips Build and
// constructs its own builder with a factory that loads real templates.
struct BuilderRig {
    Engine::Services services;
    Engine::Scene scene{services, "builder"};
    Configs::SkinsConfig skins;
    Profiles::GameProfile profile;
    HeroConfigs configs;
    std::unique_ptr<HeroDataStorage> data;
    std::unique_ptr<Gameplay::SkinController> skinController;
    HeroBuilder* builder = nullptr;
    std::vector<std::string> built;

    explicit BuilderRig(int countOnLevel) {
        skins.CountOnLevel = countOnLevel;
        for (int i = 0; i < 5; ++i) {
            Configs::SkinData d;
            d.Type = ESkin((i + 1) * 10);
            d.CommonPrefab = "common" + std::to_string(i);
            // Index 3 gets no advanced template, which gives the replacement test a skin inside
            // the chain that has nothing to be replaced with.
            d.AdvancedPrefab = i == 3 ? "" : "advanced" + std::to_string(i);
            d.MaxHealthPoints = 100.f * float(i + 1);
            skins.Skins.push_back(d);
        }
        data = std::make_unique<HeroDataStorage>(configs.hero, configs.gameplay, configs.upgrades,
                                                 configs.finishes, skins, profile);
        skinController = std::make_unique<Gameplay::SkinController>(skins, profile);
    }
    void Build(ELevelType type) {
        Engine::GameObject& hero = scene.CreateObject("Hero");
        builder = &hero.AddComponent<HeroBuilder>();
        // The builder calls this factory again after Build has returned, when a later skin is
        // first asked for. `hero` refers to the scene's object and not to a local copy, so the
        // capture stays usable.
        builder->Construct(*skinController, *data, profile, type, [this, &hero](const std::string& path) {
            built.push_back(path);
            Engine::GameObject& skin = scene.CreateObject(path, &hero.GetTransform());
            return &skin.AddComponent<HeroSkin>();
        });
    }
};

TEST(HeroBuilder, BuildsTheLevelChainWithOnlyTheCurrentSkinAdvanced) {
    BuilderRig rig(4);
    // With level 2 and the advanced flag set, index 2 comes from "advanced2" while its neighbours
    // keep their common templates.
    rig.profile.CurrentSkinLevel = 2;
    rig.profile.IsCurrentSkinAdvanced = true;
    rig.Build(ELevelType::Default);
    EXPECT_EQ(rig.built, std::vector<std::string>{"common0"}) << "only the shown skin is built at once";
    EXPECT_EQ(rig.builder->MaxIndex(), 3);
    EXPECT_EQ(rig.builder->CurrentIndex(), 0);
    EXPECT_TRUE(rig.builder->SkinAt(0)->Object().ActiveSelf());
    // This SkinAt call is itself the first request for index 1, so "common1" is recorded here and
    // the loop below adds only the last two.
    EXPECT_FALSE(rig.builder->SkinAt(1)->Object().ActiveSelf()) << "built when asked for, hidden";
    for (int i = 0; i <= rig.builder->MaxIndex(); ++i) {
        rig.builder->SkinAt(i);
    }
    EXPECT_EQ(rig.built, (std::vector<std::string>{"common0", "common1", "advanced2", "common3"}));
}

TEST(HeroBuilder, BuildsASkinWhenTheHeroFirstEvolvesToIt) {
    BuilderRig rig(4);
    rig.Build(ELevelType::Default);
    rig.scene.Update(); // Start: from now on the builder follows the evolution number
    rig.data->EvolutionNumber().SetValue(2);
    EXPECT_EQ(rig.built, (std::vector<std::string>{"common0", "common2"}));
    EXPECT_EQ(rig.builder->CurrentIndex(), 2);
    EXPECT_TRUE(rig.builder->SkinAt(2)->Object().ActiveSelf());
    EXPECT_FALSE(rig.builder->SkinAt(0)->Object().ActiveSelf());
    // Going back to 0 and again to 2 passes through two skins that already exist, so the count
    // stays at 2.
    rig.data->EvolutionNumber().SetValue(0);
    rig.data->EvolutionNumber().SetValue(2);
    EXPECT_EQ(rig.built.size(), 2u) << "showing a skin again builds nothing";
}

TEST(HeroBuilder, BonusLevelBuildsOnlyTheLastSkin) {
    BuilderRig rig(4);
    rig.Build(ELevelType::Bonus);
    EXPECT_EQ(rig.built, std::vector<std::string>{"common4"});
    EXPECT_EQ(rig.builder->MaxIndex(), 0);
    // The bonus chain has the single index 0, yet an evolution number past its end still yields
    // skin data.
    EXPECT_EQ(rig.builder->GetSkinDataByEvolutionNumber(3).Type, ESkin::Dimetrodon);
}

// For level 1 the paths are "common0", then "common1" from the first SkinAt, then "advanced1" from
// the replacement. The bonus case is refused although skin 0 has an advanced template, because the
// bonus chain holds only the last skin.
TEST(HeroBuilder, AdvancedReplacementStaysWithinTheChain) {
    struct Case {
        int skinLevel;
        ELevelType type;
        bool replaced;
    };
    for (const Case& c : std::vector<Case>{{1, ELevelType::Default, true},
                                           {3, ELevelType::Default, false}, // no advanced template
                                           {4, ELevelType::Default, false}, // beyond a chain of 4
                                           {0, ELevelType::Bonus, false}}) {
        BuilderRig rig(4);
        rig.Build(c.type);
        // Set after Build so that the first skin is built from its common template and only the
        // replacement call acts on this level.
        rig.profile.CurrentSkinLevel = c.skinLevel;
        // Asked for before the count is taken: this request may build the skin itself, and that
        // must not be mistaken for a replacement.
        HeroSkin* before = rig.builder->SkinAt(c.skinLevel);
        const size_t builtBefore = rig.built.size();
        rig.builder->ReplaceCurrentSkinToAdvanced();
        EXPECT_EQ(rig.built.size() > builtBefore, c.replaced) << c.skinLevel;
        EXPECT_EQ(rig.builder->SkinAt(c.skinLevel) != before, c.replaced) << c.skinLevel;
        // The shown skin is unchanged until the hero evolves to the replaced index.
        EXPECT_EQ(rig.builder->CurrentIndex(), 0);
    }
}

// Skins from real templates (a 1 x 2 x 1 box, at model scale 1 and 2) under a hero laid out as
// the hero template is: the builder on a child, a "Player" capsule on the hero, and another
// capsule that is not the player's.
TEST(HeroBuilder, ThePlayerCapsuleFollowsTheShownCreatureAndItsGrowth) {
    BuilderRig rig(2);
    // The paths must be changed before Construct, which already builds the first skin from them.
    rig.skins.Skins[0].CommonPrefab = "skins/Small.json";
    rig.skins.Skins[1].CommonPrefab = "skins/Big.json";
    // A full bar adds this share to the start scale: 1 + 0.5 gives 1.5 times the size.
    rig.skins.Skins[1].MaxScaleRate = 0.5f;
    Engine::ComponentRegistry registry;
    Installers::RegisterGameComponents(registry);
    Engine::SceneLoader loader{registry, HATCHLING_TEST_DATA_DIR};

    Engine::GameObject& hero = rig.scene.CreateObject("Hero");
    hero.SetTag("Player");
    // The hero stands away from the origin, so the zero x and z expected of the capsule's centre
    // hold only if the centre is given in the hero's own space.
    hero.GetTransform().SetPosition({5.f, 0.f, 40.f});
    auto& player = hero.AddComponent<Engine::CapsuleCollider>();
    // This start size matches none of the expected ones, so the first check fails if the builder
    // leaves the capsule alone.
    player.SetRadius(0.55f);
    player.SetHeight(1.8f);
    Engine::GameObject& sensor = rig.scene.CreateObject("Sensor", &hero.GetTransform());
    auto& other = sensor.AddComponent<Engine::CapsuleCollider>();
    other.SetRadius(3.f);
    Engine::GameObject& skins = rig.scene.CreateObject("Skins", &hero.GetTransform());
    auto& builder = skins.AddComponent<HeroBuilder>();
    builder.Construct(*rig.skinController, *rig.data, rig.profile, ELevelType::Default,
                      [&](const std::string& path) -> HeroSkin* {
                          std::vector<std::string> errors;
                          Engine::GameObject* object =
                              loader.Instantiate(rig.scene, path, &skins.GetTransform(), errors);
                          for (const std::string& e : errors) {
                              ADD_FAILURE() << e;
                          }
                          // A template that fails to load gives null, and its errors have by then
                          // been reported as test failures.
                          return object ? object->GetComponent<HeroSkin>() : nullptr;
                      });
    rig.scene.Update(); // the builder's Start subscribes to the evolution and the bar

    // For a box standing on the hero's origin the radius is half its width and the centre half its
    // height: 1 x 2 x 1 gives 0.5, 2 and 1, and scale 2 doubles all three.
    struct Expected {
        float radius, height, centreY;
    };
    auto check = [&](const Expected& e, const char* when) {
        EXPECT_NEAR(player.Radius(), e.radius, 1e-4f) << when;
        EXPECT_NEAR(player.Height(), e.height, 1e-4f) << when;
        EXPECT_NEAR(player.Center().x, 0.f, 1e-4f) << when;
        EXPECT_NEAR(player.Center().y, e.centreY, 1e-4f) << when;
        EXPECT_NEAR(player.Center().z, 0.f, 1e-4f) << when;
        EXPECT_EQ(player.Direction(), Engine::EAxis::Y) << when;
        EXPECT_FLOAT_EQ(other.Radius(), 3.f) << when << ": a capsule not tagged Player changed";
    };
    check({0.5f, 2.f, 1.f}, "the first skin");
    rig.data->EvolutionNumber() = 1;
    check({1.f, 4.f, 2.f}, "after evolving to the bigger skin");
    rig.data->EvolveRate() = 1.f; // a full bar: the model at 1.5 times its start scale
    check({1.5f, 6.f, 3.f}, "with a full evolve bar");
    rig.data->EvolveRate() = 0.f;
    check({1.f, 4.f, 2.f}, "with the bar emptied again");
    // A body limit keeps the widest creature passable; the height still follows the model.
    builder.SetMaxBodyRadius(1.2f);
    // At 1.5 times its size the creature would need a radius of 1.5. The limit cuts that to 1.2,
    // while height 6 and centre 3 stay as they were without it.
    rig.data->EvolveRate() = 1.f;
    check({1.2f, 6.f, 3.f}, "with a full bar under the body limit");
    rig.data->EvolutionNumber() = 0;
    check({0.5f, 2.f, 1.f}, "a skin narrower than the limit");
}

} // namespace
} // namespace Game::HeroTest
