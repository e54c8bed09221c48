// The chain of skins: which templates are built, which skin shows, and the advanced
// replacement that must stay within the level's chain.
#include "game/hero/HeroBuilder.h"
#include "HeroTestRig.h"
#include "game/gameplay/SkinController.h"

#include <gtest/gtest.h>

namespace Game::HeroTest {
namespace {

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
        builder->Construct(*skinController, *data, profile, type, [this, &hero](const std::string& path) {
            built.push_back(path);
            Engine::GameObject& skin = scene.CreateObject(path, &hero.GetTransform());
            return &skin.AddComponent<HeroSkin>();
        });
    }
};

TEST(HeroBuilder, BuildsTheLevelChainWithOnlyTheCurrentSkinAdvanced) {
    BuilderRig rig(4);
    rig.profile.CurrentSkinLevel = 2;
    rig.profile.IsCurrentSkinAdvanced = true;
    rig.Build(ELevelType::Default);
    EXPECT_EQ(rig.built, (std::vector<std::string>{"common0", "common1", "advanced2", "common3"}));
    EXPECT_EQ(rig.builder->MaxIndex(), 3);
    EXPECT_EQ(rig.builder->CurrentIndex(), 0);
    EXPECT_TRUE(rig.builder->SkinAt(0)->Object().ActiveSelf());
    EXPECT_FALSE(rig.builder->SkinAt(1)->Object().ActiveSelf());
}

TEST(HeroBuilder, BonusLevelBuildsOnlyTheLastSkin) {
    BuilderRig rig(4);
    rig.Build(ELevelType::Bonus);
    EXPECT_EQ(rig.built, std::vector<std::string>{"common4"});
    EXPECT_EQ(rig.builder->MaxIndex(), 0);
    EXPECT_EQ(rig.builder->GetSkinDataByEvolutionNumber(3).Type, ESkin::Dimetrodon);
}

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
        rig.profile.CurrentSkinLevel = c.skinLevel;
        HeroSkin* before = rig.builder->SkinAt(c.skinLevel);
        const size_t builtBefore = rig.built.size();
        rig.builder->ReplaceCurrentSkinToAdvanced();
        EXPECT_EQ(rig.built.size() > builtBefore, c.replaced) << c.skinLevel;
        EXPECT_EQ(rig.builder->SkinAt(c.skinLevel) != before, c.replaced) << c.skinLevel;
        // The shown skin is unchanged until the hero evolves to the replaced index.
        EXPECT_EQ(rig.builder->CurrentIndex(), 0);
    }
}

} // namespace
} // namespace Game::HeroTest
