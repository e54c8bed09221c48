// The bot's lane choice against hand-made situations on the track: what it should run into,
// what it should dodge, and what it cannot reach in time.
#include "game/autoplay/LaneChooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

namespace {
// A lane's worth worked out directly, object by object, the long way: where the hero is across
// the track when it meets each object, for each lane anew.
float DirectScore(const LaneSettings& s, float hero, float lane, const std::vector<HintView>& hints) {
    float score = -s.MoveCost * std::fabs(lane - hero);
    const auto lateralAfter = [&](float ahead, float share) {
        const float reach = share * s.LateralSpeed * std::max(ahead, 0.f) / s.ForwardSpeed;
        return hero + std::clamp(lane - hero, -reach, reach);
    };
    for (const HintView& h : hints) {
        if (h.Ahead < 0.f || h.Ahead > s.LookAhead || h.Value == 0.f) {
            continue;
        }
        const float nearness = 1.f / (1.f + 2.f * h.Ahead / std::max(s.LookAhead, 1e-3f));
        if (h.Value < 0.f) {
            const float from = lateralAfter(h.Ahead - s.ObjectDepth, s.SlowShare);
            const float to = lateralAfter(h.Ahead + s.ObjectDepth, s.FastShare);
            const float reach = h.HalfWidth + s.HeroHalfWidth + s.SafetyMargin;
            if (std::max(from, to) > h.Lateral - reach && std::min(from, to) < h.Lateral + reach) {
                score += h.Value * s.DangerWeight * nearness;
            }
            continue;
        }
        const float off = std::fabs(lateralAfter(h.Ahead, 1.f) - h.Lateral);
        const float reach = h.HalfWidth + s.HeroHalfWidth;
        if (off < reach) {
            score += h.Value * s.GoodWeight * (1.f - 0.5f * off / reach) * nearness;
        }
    }
    return score;
}
} // namespace

// The bot's runs must not change when the scoring is made cheaper: every lane's score is the
// direct one bit for bit (same operations in the same order), and the choice is the best of
// them with ties to the lane nearest the hero.
TEST(LaneChooser, ScoresEqualTheDirectWorkingBitForBit) {
    const std::vector<std::vector<HintView>> situations = {
        {},
        {{-4.f, 20.f, 0.5f, 1.f}, {0.3f, 12.f, 1.f, -2.5f}, {2.f, 40.f, 1.f, 9.f}, {1.f, -1.f, 1.f, 4.f}},
        {{-1.5f, 20.f, 4.5f, -5.f}, {5.5f, 20.f, 0.2f, -5.f}, {4.5f, 24.f, 0.6f, 3.f}},
        {{-3.f, 2.5f, 2.8f, -18.f}, {-3.f, 14.f, 0.8f, 8.f}, {0.f, 0.f, 1.f, -1.f}, {2.f, 30.f, 0.5f, 0.f}},
        {{1.9f, 14.f, 0.6f, 12.f}, {0.f, 14.f, 1.f, -6.f}, {-5.9f, 0.4f, 0.3f, 0.7f}},
    };
    LaneSettings styled = Track();
    styled.DangerWeight = 3.7f, styled.GoodWeight = 0.83f, styled.SafetyMargin = 0.41f;
    styled.LookAhead = 26.3f, styled.MoveCost = 0.061f, styled.ForwardSpeed = 11.7f,
    styled.HeroHalfWidth = 0.93f;
    for (const LaneSettings& settings : {Track(), styled}) {
        const LaneChooser chooser(settings);
        for (size_t n = 0; n < situations.size(); ++n) {
            const auto& hints = situations[n];
            for (float hero : {-6.5f, -2.2f, 0.f, 0.37f, 4.9f}) {
                const float current = std::clamp(hero, -settings.Border, settings.Border);
                float best = current;
                float bestScore = DirectScore(settings, hero, current, hints);
                for (int i = 0; i < settings.Lanes; ++i) {
                    const float lane =
                        -settings.Border + 2.f * settings.Border * float(i) / float(settings.Lanes - 1);
                    const float direct = DirectScore(settings, hero, lane, hints);
                    EXPECT_EQ(chooser.Score(hero, lane, hints), direct)
                        << "situation " << n << ", hero " << hero << ", lane " << lane;
                    if (direct > bestScore + 1e-5f ||
                        (std::fabs(direct - bestScore) <= 1e-5f &&
                         std::fabs(lane - current) < std::fabs(best - current))) {
                        best = lane;
                        bestScore = direct;
                    }
                }
                EXPECT_EQ(chooser.Choose(hero, hints), best) << "situation " << n << ", hero " << hero;
            }
        }
    }
}
