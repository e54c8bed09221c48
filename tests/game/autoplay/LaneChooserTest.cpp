// The bot's lane choice against hand-made situations on the track: what it should run into,
// what it should dodge, and what it cannot reach in time.
#include "game/autoplay/LaneChooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Game::Autoplay::HintView;
using Game::Autoplay::LaneChooser;
using Game::Autoplay::LaneSettings;

namespace {

struct Situation {
    std::string name;
    float hero;
    std::vector<HintView> hints;
    float low, high; // the chosen lane must lie in [low, high]
};

LaneSettings Track() {
    LaneSettings s;
    s.Border = 6.f;
    s.HeroHalfWidth = 0.5f;
    s.LookAhead = 30.f;
    s.ForwardSpeed = 10.f;
    s.LateralSpeed = 6.f;
    return s;
}

} // namespace

TEST(LaneChooser, PicksTheLaneAPlayerWould) {
    const std::vector<Situation> table = {
        {"nothing ahead: stay", 2.f, {}, 2.f, 2.f},
        {"food to the left", 0.f, {{-4.f, 20.f, 0.5f, 1.f}}, -5.f, -3.f},
        {"a trap dead ahead: step aside", 0.f, {{0.f, 15.f, 1.f, -1.f}}, -6.f, 6.f},
        {"a trap beside the hero's line is no reason to move", 0.f, {{4.f, 15.f, 1.f, -1.f}}, -0.5f, 0.5f},
        {"the better of two gates", 0.f, {{-3.f, 20.f, 1.5f, 1.f}, {3.f, 20.f, 1.5f, 3.f}}, 1.5f, 4.5f},
        {"food behind a trap in the same lane is not worth it",
         0.f,
         {{3.f, 10.f, 1.f, -2.f}, {3.f, 20.f, 0.5f, 1.f}},
         -6.f,
         1.5f},
        {"food too far across to reach before it passes: stay clear of nothing",
         -6.f,
         {{6.f, 2.f, 0.5f, 1.f}},
         -6.f,
         -5.f},
        {"beyond the look-ahead counts for nothing", 0.f, {{-4.f, 40.f, 0.5f, 5.f}}, 0.f, 0.f},
        {"already passed counts for nothing", 0.f, {{-4.f, -1.f, 0.5f, 5.f}}, 0.f, 0.f},
        {"a wall across the whole track except a gap on the right",
         0.f,
         {{-1.5f, 20.f, 4.5f, -5.f}, {5.5f, 20.f, 0.2f, -5.f}},
         3.8f,
         4.5f},
        {"the hero outside the borders aims inside them", 9.f, {}, 6.f, 6.f},
        {"food just beside the hero's line: go and meet it squarely",
         0.f,
         {{1.f, 10.f, 0.8f, 1.f}},
         0.7f,
         1.3f},
        {"food beyond a wall's end: do not cut across the end on the way",
         3.f,
         {{-3.f, 2.5f, 2.8f, -18.f}, {-3.f, 14.f, 0.8f, 8.f}},
         0.7f,
         6.f},
    };
    const LaneChooser chooser(Track());
    for (const auto& s : table) {
        const float lane = chooser.Choose(s.hero, s.hints);
        EXPECT_GE(lane, s.low) << s.name;
        EXPECT_LE(lane, s.high) << s.name;
    }
}

TEST(LaneChooser, DodgesTheTrapOnTheNearSideAndPrefersTheNearerOfEqualPrizes) {
    const LaneChooser chooser(Track());
    // Trap just right of centre: the short way out is to the left.
    const std::vector<HintView> trap{{0.5f, 12.f, 1.f, -1.f}};
    EXPECT_LT(chooser.Choose(0.f, trap), -0.9f);
    // Equal food either side, the nearer one (in time) wins.
    const std::vector<HintView> food{{-3.f, 25.f, 0.5f, 1.f}, {3.f, 8.f, 0.5f, 1.f}};
    EXPECT_GT(chooser.Choose(0.f, food), 2.f);
}

TEST(LaneChooser, TheSameSituationGivesTheSameLane) {
    const LaneChooser chooser(Track());
    const std::vector<HintView> hints{{-2.f, 10.f, 1.f, 1.f}, {2.f, 10.f, 1.f, 1.f}};
    const float first = chooser.Choose(0.f, hints);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(chooser.Choose(0.f, hints), first);
    }
}

// What varies from one attempt to the next (the bot's style) and with the hero's size changes
// the choice where a real player's would change.
TEST(LaneChooser, GreedAndBodyWidthChangeTheChoice) {
    // Food right beside a trap's edge: a greedy player squeezes past for it, a wary one leaves it.
    const std::vector<HintView> squeeze{{1.9f, 14.f, 0.6f, 12.f}, {0.f, 14.f, 1.f, -6.f}};
    LaneSettings wary = Track();
    wary.GoodWeight = 0.3f;
    LaneSettings greedy = Track();
    greedy.GoodWeight = 2.f;
    EXPECT_LT(LaneChooser(wary).Choose(-3.f, squeeze), -1.f) << "stays clear on the far side";
    EXPECT_GT(LaneChooser(greedy).Choose(-3.f, squeeze), 1.5f) << "goes for the food";
    // A small creature passes the gap where it runs; a wide one must move to the gap's middle.
    const std::vector<HintView> gap{{-3.75f, 15.f, 2.25f, -8.f}, {4.75f, 15.f, 1.25f, -8.f}};
    EXPECT_NEAR(LaneChooser(Track()).Choose(0.f, gap), 0.f, 0.05f);
    LaneChooser wide(Track());
    wide.SetHeroHalfWidth(1.4f);
    const float lane = wide.Choose(0.f, gap);
    EXPECT_GE(lane, 0.15f);
    EXPECT_LE(lane, 1.85f);
}
