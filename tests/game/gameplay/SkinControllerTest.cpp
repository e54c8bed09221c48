// Level chains of skin records and the skin advance rule.
#include "game/gameplay/SkinController.h"

#include <gtest/gtest.h>

namespace Game::Gameplay {
namespace {

// Runs the controller on ten skins with types 10 to 100, checking which records a level gets and
// how a filled percentage moves the profile on. The controller works on the test's own config and
// profile, and between Initialize and Dispose it reacts to each percentage written to the profile.
Configs::SkinsConfig TenSkins(int countOnLevel) {
    Configs::SkinsConfig config;
    config.CountOnLevel = countOnLevel;
    for (int i = 1; i <= 10; ++i) {
        Configs::SkinData d;
        d.Type = ESkin(i * 10);
        config.Skins.push_back(d);
    }
    return config;
}

TEST(SkinController, LevelSkinsAreAWindowOfTheList) {
    struct Case {
        int count, start;
        std::vector<ESkin> expected;
    };
    // The window is cut at the end of the list: a count of 3 from index 8 leaves two skins, and
    // from index 10 none.
    const std::vector<Case> cases = {
        {3, 0, {ESkin::Egg, ESkin::Vraptormon, ESkin::Deinonychus}},
        {3, 8, {ESkin::Triceramon, ESkin::Tyrannomon}},
        {3, 10, {}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        const auto config = TenSkins(c.count);
        Profiles::GameProfile profile;
        SkinController skins(config, profile);
        std::vector<ESkin> got;
        for (const auto& d : skins.GetLevelSkins(c.start)) {
            got.push_back(d.Type);
        }
        EXPECT_EQ(got, c.expected) << c.count << " " << c.start;
        EXPECT_EQ(skins.GetLastSkin().Type, ESkin::Tyrannomon);
    }
}

TEST(SkinController, FullPercentageAdvancesOneSkinAndKeepsTheRest) {
    const auto config = TenSkins(3);
    Profiles::GameProfile profile;
    profile.CurrentSkinLevel = 2;
    profile.IsCurrentSkinAdvanced = true;
    SkinController skins(config, profile);
    // Must precede the assignments below, which trigger the rule at once.
    skins.Initialize();
    profile.PercentToNextSkin = 130;
    EXPECT_EQ(profile.CurrentSkinLevel.Value(), 3);
    // The 100 is taken off and the rest kept: 130 leaves 30.
    EXPECT_EQ(profile.PercentToNextSkin.Value(), 30);
    EXPECT_FALSE(profile.IsCurrentSkinAdvanced);
    // Index 9 is the last of ten, so 120 stays untouched.
    profile.CurrentSkinLevel = 9;
    profile.PercentToNextSkin = 120;
    EXPECT_EQ(profile.CurrentSkinLevel.Value(), 9);
    EXPECT_EQ(profile.PercentToNextSkin.Value(), 120);
    skins.Dispose();
}

} // namespace
} // namespace Game::Gameplay
