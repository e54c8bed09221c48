// The level label and the level progress on the main menu name the same level: bonus levels
// take a place in the cycle but no number (a save that passed a bonus level showed two numbers).
#include "UiWorld.h"

#include "game/ui/hud/HudElements.h"
#include "game/ui/hud/LevelNumbering.h"

using namespace UiTestSupport;

namespace {

struct LabelCase {
    int levelNumber;
    const char* label;
    const char* progress;
};

class LevelLabels : public UiWorld, public ::testing::WithParamInterface<LabelCase> {
protected:
    template <class Element> std::string TextOf() const {
        auto* element = scene->FindComponent<Element>(true);
        EXPECT_NE(element, nullptr);
        auto* text =
            element ? element->Object().template GetComponentInChildren<Engine::UiText>(true) : nullptr;
        return text ? text->Text() : std::string();
    }
};

} // namespace

TEST(LevelNumbering, BonusLevelsTakeAPlaceInTheCycleButNoNumber) {
    Game::Configs::LevelsConfig levels;
    levels.LevelCount = 4;
    levels.BonusCount = 1;
    struct Case {
        int levelNumber;
        std::optional<int> shown;
    };
    for (const Case& c : {Case{1, 1}, Case{4, 4}, Case{5, std::nullopt}, Case{6, 5}, Case{7, 6},
                          Case{15, std::nullopt}, Case{16, 13}}) {
        EXPECT_EQ(DisplayedLevelNumber(c.levelNumber, levels), c.shown) << "level " << c.levelNumber;
    }
    levels.LevelCount = 3;
    levels.BonusCount = 2; // two bonus levels close each cycle
    EXPECT_EQ(DisplayedLevelNumber(4, levels), std::nullopt);
    EXPECT_EQ(DisplayedLevelNumber(6, levels), 4);
    levels.LevelCount = 0;
    levels.BonusCount = 0; // no cycle: the profile's number as it is
    EXPECT_EQ(DisplayedLevelNumber(9, levels), 9);
}

TEST_P(LevelLabels, TheLevelLabelAndTheProgressNameTheSameLevel) {
    const LabelCase& c = GetParam();
    profiles.profile.LevelNumber = c.levelNumber;
    // The progress display needs a setting cycle to show anything.
    levelsConfig.SettingOrder = {{ETrapSetting::Setting_1, "images/settings/setting_1.png"},
                                 {ETrapSetting::Setting_2, "images/settings/setting_2.png"}};
    Build();
    Frames(0.1);
    EXPECT_EQ(TextOf<Game::Ui::LevelHudElement>(), c.label);
    EXPECT_EQ(TextOf<Game::Ui::ProgressLevelHudElement>(), c.progress);
    // During the run the level pill names the level alone: no second caption repeats it over
    // the track.
    ASSERT_TRUE(Tap("TapArea"));
    Frames(0.1);
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::Gameplay);
    EXPECT_EQ(TextOf<Game::Ui::LevelHudElement>(), c.label);
    EXPECT_EQ(Get<UiGameplay>().LevelText(), "");
}

INSTANTIATE_TEST_SUITE_P(SavedLevels, LevelLabels,
                         ::testing::Values(LabelCase{1, "Level 1", "LEVEL 1"},
                                           LabelCase{7, "Level 6", "LEVEL 6"},
                                           LabelCase{10, "Bonus Level", "BONUS LEVEL"},
                                           LabelCase{16, "Level 13", "LEVEL 13"}),
                         [](const auto& param) { return "Level" + std::to_string(param.param.levelNumber); });
