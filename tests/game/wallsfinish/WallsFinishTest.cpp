// The walls finish on a physics track: the hero reaches the finish line, the overclocking ends
// with a tap (or runs out), the hero breaks walls with its damage budget and the level is won
// where the budget runs out or at the last wall; the real wall template shatters.
#include "engine/render/TextLabel.h"
#include "game/finish/LevelFinish.h"
#include "game/traps/TrackTestRig.h"
#include "game/ui/overclocking/IUiOverclockingScreen.h"
#include "game/wallsfinish/FinishWall.h"
#include "game/wallsfinish/WallsFinishController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Game::WallsFinish {
namespace {

using TrackTest::TrackRig;

// Stands in for the overclocking screen: the multiplier the arrow is on, and what was asked.
struct FakeOverclocking final : Ui::IUiOverclockingScreen {
    // A tap multiplies the hero's base damage by this value, so with 3 a base of 9 becomes a
    // budget of 27. Set it before the tap.
    int multiplier = 3;
    std::vector<std::string> calls;
    std::vector<uint64_t> flashFrames;
    // WallsTrack points this at the rig's clock. It is dereferenced without a check, so it must be
    // set before the first flash.
    const Engine::Time* time = nullptr;
    int GetMultiplier() const override { return multiplier; }
    void StopScaler() override { calls.push_back("stop"); }
    void SetNeededSector() override { calls.push_back("sector"); }
    void SwitchSectorFlash() override {
        calls.push_back("flash");
        // Frame numbers are kept rather than seconds, so a test can measure the gap between
        // flashes whatever the time scale is.
        flashFrames.push_back(time->FrameCount());
    }
    void SetLevelNumber(int) override {}
};

// The track: the finish line at z 10 and a row of real walls from z 30, 8 apart, built as the
// finish chunk is (one file, the controller naming its walls).
struct WallsTrack {
    static constexpr float kFirstWall = 30.f;
    static constexpr float kGap = 8.f;
    TrackRig rig;
    FakeOverclocking screen;
    WallsFinishController* controller = nullptr;
    Finish::LevelFinish* finish = nullptr;
    std::vector<FinishWall*> walls;
    // Holds one entry for each OnLevelEnded, so comparing it with a single true also proves that
    // the level ended only once.
    std::vector<bool> won;
    Engine::Subscription ended;
    int overclockingEnded = 0;
    Engine::Subscription overclockingEndedSubscription;

    // The number of walls and the number of reward values are independent, which lets a test build
    // walls that have no value. The subscriptions capture this and the screen is passed by
    // address, so a track must stay where it was created.
    explicit WallsTrack(int wallCount = 6, std::vector<float> values = {1.f, 1.5f, 2.f, 3.f, 4.f, 5.f}) {
        rig.configs.gameplay.WallsRewardMultiplier = std::move(values);
        // Each wall that has a reward value takes 10 from the budget, so 27 goes to 17, 7 and then
        // -3.
        rig.configs.traps.FinishWallDamage = 10;
        rig.configs.finishes.WallsFinishSpeed = 12.f;
        screen.time = &rig.time;
        rig.services.Register(rig.tweens);
        Engine::Json children = Engine::Json::array();
        Engine::Json ids = Engine::Json::array();
        children.push_back(
            {{"name", "Finish Line"},
             {"template", "prefabs/track/FinishLine.json"},
             {"position", {0, 0, 10}},
             {"components", {{{"$type", "LevelFinish"}, {"_wallsFinishController", "walls"}}}}});
        // The wall list starts empty because the ids are only known after the loop below, which
        // also appends the walls to the same children array.
        children.push_back(
            {{"name", "Walls"},
             {"id", "walls"},
             {"components", {{{"$type", "WallsFinishController"}, {"_walls", Engine::Json::array()}}}}});
        for (int i = 0; i < wallCount; ++i) {
            const std::string id = "wall-" + std::to_string(i);
            ids.push_back(id);
            children.push_back({{"name", "Wall " + std::to_string(i)},
                                {"id", id},
                                {"template", "prefabs/finish/MultiplierWall.json"},
                                {"position", {0, 0, kFirstWall + kGap * float(i)}}});
        }
        // Index 1 is the Walls object, so the finish line and Walls must stay the first two
        // children pushed. The ids are in track order, which ties the first reward value to the
        // nearest wall.
        children[1]["components"][0]["_walls"] = ids;
        rig.SetFloor(-50.f, 250.f);
        Engine::GameObject& chunk = rig.Build({{"name", "Walls Finish"}, {"children", children}});
        controller = chunk.GetComponentInChildren<WallsFinishController>();
        finish = chunk.GetComponentInChildren<Finish::LevelFinish>();
        walls = chunk.GetComponentsInChildren<FinishWall>();
        rig.Start();
        for (FinishWall* wall : walls) {
            wall->Construct(rig.configs.finishes);
        }
        controller->Construct({rig.configs.gameplay, rig.score, *rig.data, &screen, rig.configs.traps,
                               rig.events, rig.configs.finishes, &rig.cameras, rig.timers, rig.time});
        finish->Construct(rig.events, &rig.cameras, &rig.input, ELevelType::Walls, nullptr);
        ended = rig.events.OnLevelEnded.Subscribe([this](bool w) { won.push_back(w); });
        overclockingEndedSubscription =
            rig.events.OnOverclockingEnded.Subscribe([this] { ++overclockingEnded; });
    }

    // Sets the two inputs of the damage budget, which is damage + 2 × evolution before the
    // multiplier. Call it before the overclocking ends, when the budget is worked out.
    void Hero(int damage, int evolution) {
        rig.data->HeroDamage() = damage;
        rig.data->EvolutionNumber() = evolution;
    }
    // Runs to the finish line; the overclocking starts there.
    void ReachFinish() { ASSERT_TRUE(rig.RunTo(10.5f)) << "the hero never reached the finish"; }
    // Holds the button for exactly one frame. The frame has to run between the two writes, or the
    // press would be gone before the game could read it.
    void Tap() {
        *rig.input.buttons[EInputAction::Down] = true;
        rig.Frame();
        *rig.input.buttons[EInputAction::Down] = false;
    }
    int Broken() const {
        int n = 0;
        for (const FinishWall* w : walls) {
            n += w->IsBroken() ? 1 : 0;
        }
        return n;
    }
    // The argument true lets the search reach inactive children too. A wall without a label gives
    // an empty string, so a test that needs the template's text checks that it is not empty.
    std::string Label(int wall) const {
        auto* label = walls[size_t(wall)]->Object().GetComponentInChildren<Engine::TextLabel>(true);
        return label ? label->Text : "";
    }
};

TEST(WallsFinishRounding, ProductsGoToTheNearestIntegerAndHalvesToTheEvenOne) {
    // Only exact halves depend on the parity: 2.5 falls to 2 while 3.5 rises to 4, and -2.5 goes
    // to -2. Other values, such as 2.4 and 2.6, round as usual.
    const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {0.5f, 0},   {1.5f, 2}, {-2.5f, -2},
                                           {2.4f, 2}, {2.6f, 3}, {-1.6f, -2}, {7.f, 7}};
    for (auto [value, rounded] : cases) {
        EXPECT_EQ(WallsFinishController::RoundHalfToEven(value), rounded) << value;
    }
    Configs::FinishesConfig finishes;
    finishes.OverclockingHeroDamageMultiplier = 1.5f; // 1.5 × 5 = 7.5 → 8
    finishes.WallsEvolutionBonusMultiplier = 2.5f;    // 2.5 × 1 = 2.5 → 2
    // The two products give 8 + 2 = 10. Rounding halves upwards would give 8 + 3 = 11, and cutting
    // the fractions off would give 7 + 2 = 9.
    EXPECT_EQ(WallsFinishController::HeroWallDamage(finishes, 5, 1), 10);
    // With the default config the result is 5 + 2 × 2 = 9, the base damage that the track tests
    // below start from.
    EXPECT_EQ(WallsFinishController::HeroWallDamage(Configs::FinishesConfig{}, 5, 2), 9);
}

TEST(WallsFinish, ScalerOnThreeWithDamageFiveAndEvolutionTwoBreaksThreeWallsAndWins) {
    WallsTrack track;
    track.Hero(5, 2);
    track.ReachFinish();
    // These three checks must come before the tap, because the tap ends the overclocking and moves
    // the camera on.
    EXPECT_EQ(track.rig.cameras.current.Value(), EVirtualCamera::Overclocking);
    EXPECT_EQ(track.rig.fsm->State(), Hero::EHeroState::Overclocking);
    EXPECT_FLOAT_EQ(track.rig.time.TimeScale(), track.rig.configs.finishes.TimeScaleInOverclocking);
    track.Tap();
    EXPECT_EQ(track.controller->RemainingHeroDamage(), 27); // (5 + 2 × 2) × 3
    EXPECT_EQ(track.rig.cameras.current.Value(), EVirtualCamera::WallsFinish);
    // The scaler has to stop before the sector is set, so the order of the calls is checked and
    // not just their presence.
    EXPECT_EQ(track.screen.calls.front(), "stop");
    EXPECT_EQ(track.screen.calls.at(1), "sector");

    track.rig.Seconds(6.f);
    EXPECT_EQ(track.Broken(), 3);
    // The budget runs 27, 17, 7, -3. The wall that takes it to zero or below still breaks and is
    // the last one, and the remainder is not clamped to zero.
    EXPECT_EQ(track.controller->RemainingHeroDamage(), -3);
    // The third wall carries the third reward value, 2.
    EXPECT_FLOAT_EQ(track.rig.score.ScoreMultiplier(), 2.f);
    EXPECT_EQ(track.rig.cameras.current.Value(), EVirtualCamera::WallsFinishEnded);
    EXPECT_EQ(track.won, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(track.rig.time.TimeScale(), 1.f);
    EXPECT_EQ(track.overclockingEnded, 1);
    // Every camera of the finish frames the hero, not only the one it ran with.
    const auto& followed = track.rig.cameras.heroFollowed;
    for (EVirtualCamera camera :
         {EVirtualCamera::Overclocking, EVirtualCamera::WallsFinish, EVirtualCamera::WallsFinishEnded}) {
        EXPECT_NE(std::find(followed.begin(), followed.end(), camera), followed.end())
            << Engine::ToString(camera);
    }
    // The hero stopped between the third and the fourth wall.
    const float z = track.rig.hero->GetTransform().Position().z;
    // With walls at 30, 38, 46 and 54, the hero must stop between z 45 and z 53.5.
    EXPECT_GT(z, WallsTrack::kFirstWall + 2 * WallsTrack::kGap - 1.f);
    EXPECT_LT(z, WallsTrack::kFirstWall + 3 * WallsTrack::kGap - 0.5f);
}

TEST(WallsFinish, TheSectorFlashesThreeTimesTheFlashWaitApartThenTheTimeScaleIsBack) {
    WallsTrack track;
    track.Hero(5, 2);
    track.ReachFinish();
    track.Tap();
    const float wait = track.controller->FlashWait();
    // The flashing time of 0.5 s is scaled by the time scale of 0.5 and split over three flashes,
    // which gives about 0.083 game seconds.
    EXPECT_FLOAT_EQ(wait, 0.5f * 0.5f / 3.f); // game seconds: SectorFlashingDuration / FlashingCount real
    track.rig.Seconds(1.f);
    // This is an ASSERT because the loop below indexes three entries.
    ASSERT_EQ(track.screen.flashFrames.size(), 3u);
    // At half speed a game wait of 1/12 s is 1/6 s of frames: 10 frames apart.
    for (size_t i = 1; i < 3; ++i) {
        const auto apart = track.screen.flashFrames[i] - track.screen.flashFrames[i - 1];
        // One frame of slack either way allows for a wait that can only end on a frame boundary.
        EXPECT_GE(apart, 9u);
        EXPECT_LE(apart, 11u);
    }
}

TEST(WallsFinish, OverclockingThatRunsOutUsesTheBareDamageAndFlashesOneFrameApart) {
    WallsTrack track;
    track.Hero(5, 2);
    // Shortened before the finish line is reached, since the overclocking starts there. The 0.6 s
    // that follow then outlast it without a tap.
    track.rig.configs.finishes.MaxTimeInOverclocking = 0.5f;
    track.ReachFinish();
    track.rig.Seconds(0.6f); // no tap
    // 5 + 2 × 2 = 9, so the screen's multiplier of 3 is not applied when the time runs out.
    EXPECT_EQ(track.controller->RemainingHeroDamage(), 9);
    // With no wait between them, the flashes fall on consecutive frames.
    EXPECT_EQ(track.controller->FlashWait(), 0.f);
    track.rig.Seconds(0.2f);
    ASSERT_EQ(track.screen.flashFrames.size(), 3u);
    EXPECT_EQ(track.screen.flashFrames[1] - track.screen.flashFrames[0], 1u);
    EXPECT_EQ(track.screen.flashFrames[2] - track.screen.flashFrames[1], 1u);
    track.rig.Seconds(6.f);
    // The first wall costs 10 and takes the budget from 9 to -1, so the hero goes no further and
    // the reward stays at the first value.
    EXPECT_EQ(track.Broken(), 1);
    EXPECT_FLOAT_EQ(track.rig.score.ScoreMultiplier(), 1.f);
    EXPECT_EQ(track.won, std::vector<bool>{true});
}

TEST(WallsFinish, TheBudgetDecidesTheLastWallBroken) {
    struct Case {
        const char* name;
        int damage, evolution, multiplier, walls;
        int broken;
        // The reward value of the last wall broken, taken from the default list 1, 1.5, 2, 3, 4,
        // 5. Two broken walls give 1.5 and four give 3.
        float scoreMultiplier;
    };
    const Case cases[] = {
        // 10 × 2 = 20: used up exactly by the second wall, which ends the level.
        {"exactly used up", 10, 0, 2, 6, 2, 1.5f},
        // 9 × 7 = 63 would break seven walls, but there are four: the fourth stops the hero.
        {"budget left after the last wall", 5, 2, 7, 4, 4, 3.f},
        // 1 × 1: the first wall already uses it up.
        {"smallest budget", 1, 0, 1, 6, 1, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own track, because broken walls, the spent budget and the ended
        // level all stay behind.
        WallsTrack track(c.walls);
        track.Hero(c.damage, c.evolution);
        track.screen.multiplier = c.multiplier;
        track.ReachFinish();
        track.Tap();
        // Long enough for the longest case, where the hero runs through four walls and ends with
        // 63 - 40 = 23 damage unspent.
        track.rig.Seconds(8.f);
        EXPECT_EQ(track.Broken(), c.broken);
        EXPECT_FLOAT_EQ(track.rig.score.ScoreMultiplier(), c.scoreMultiplier);
        EXPECT_EQ(track.won, std::vector<bool>{true});
        EXPECT_TRUE(track.controller->Ended());
    }
}

TEST(WallsFinish, WallsBrokenOutOfOrderNeverLowerTheMultiplier) {
    WallsTrack track;
    // 50 × 3 gives a budget of 150, enough for the three walls touched here, so the budget never
    // ends the level in between.
    track.Hero(50, 0);
    track.ReachFinish();
    track.Tap();
    // The walls are touched by calling their trigger with the hero's own collider. The hero is
    // still short of the first wall, so the order is entirely the test's choice.
    auto& hero = *track.rig.hero->GetComponent<Engine::CapsuleCollider>();
    track.walls[4]->OnTriggerEnter(hero);
    EXPECT_FLOAT_EQ(track.rig.score.ScoreMultiplier(), 4.f);
    track.walls[1]->OnTriggerEnter(hero);
    track.walls[2]->OnTriggerEnter(hero);
    // Walls 1 and 2 are worth 1.5 and 2. The score keeps the highest value reached, 4, although
    // both walls still cost their damage.
    EXPECT_FLOAT_EQ(track.rig.score.ScoreMultiplier(), 4.f);
    // A wall breaks once: a second touch costs nothing.
    const int left = track.controller->RemainingHeroDamage();
    track.walls[1]->OnTriggerEnter(hero);
    EXPECT_EQ(track.controller->RemainingHeroDamage(), left);
    // Three different walls at 10 each leave 120. The repeated touch of wall 1 adds nothing to the
    // cost.
    EXPECT_EQ(left, 150 - 30);
}

TEST(WallsFinish, AWallWithoutAValueKeepsItsTemplateTextAndBreaksForNothing) {
    // Two values for four walls leave walls 2 and 3 without one.
    WallsTrack track(4, {1.5f, 2.f});
    // The label drops needless decimals: 1.5 is shown with its fraction and 2 without.
    EXPECT_EQ(track.Label(0), "1.5 X");
    EXPECT_EQ(track.Label(1), "2 X");
    const std::string templateText = track.Label(2);
    EXPECT_NE(templateText, "");
    EXPECT_NE(templateText.find('X'), std::string::npos);
    track.Hero(100, 0);
    track.ReachFinish();
    track.Tap();
    auto& hero = *track.rig.hero->GetComponent<Engine::CapsuleCollider>();
    const int budget = track.controller->RemainingHeroDamage();
    track.walls[2]->OnTriggerEnter(hero);
    EXPECT_TRUE(track.walls[2]->IsBroken());
    // The budget of 300 stays whole and the score multiplier stays at 1, although the wall itself
    // does break.
    EXPECT_EQ(track.controller->RemainingHeroDamage(), budget);
    EXPECT_EQ(track.rig.score.ScoreMultiplier(), 1.f);
    EXPECT_EQ(track.Label(2), templateText);
}

TEST(WallsFinish, ABrokenWallShowsItsShardsThatFlyAndVanish) {
    WallsTrack track;
    FinishWall& wall = *track.walls[0];
    Engine::Transform* visibleT = wall.Object().GetTransform().Find("Visible");
    Engine::GameObject* visible = visibleT ? &visibleT->Object() : nullptr;
    Engine::Transform* brokenT = wall.Object().GetTransform().Find("Broken");
    ASSERT_NE(visible, nullptr);
    ASSERT_NE(brokenT, nullptr);
    EXPECT_FALSE(brokenT->Object().ActiveSelf());
    // The shards are collected while their parent is still inactive, hence the argument true.
    // Their positions are noted now, because breaking the wall sets them moving.
    const auto shards = brokenT->Object().GetComponentsInChildren<Engine::Rigidbody>(true);
    ASSERT_FALSE(shards.empty());
    std::vector<Engine::Vec3> before;
    for (Engine::Rigidbody* shard : shards) {
        before.push_back(shard->GetTransform().Position());
    }
    track.Hero(50, 0);
    track.ReachFinish();
    track.Tap();
    // The limit of 600 frames makes a wall that never breaks fail at the ASSERT below instead of
    // hanging the test.
    for (int i = 0; i < 600 && !wall.IsBroken(); ++i) {
        track.rig.Frame();
    }
    ASSERT_TRUE(wall.IsBroken());
    EXPECT_FALSE(visible->ActiveSelf());
    EXPECT_TRUE(brokenT->Object().ActiveSelf());
    track.rig.Seconds(0.5f);
    int moved = 0;
    for (size_t i = 0; i < shards.size(); ++i) {
        EXPECT_FALSE(shards[i]->IsKinematic());
        moved += glm::distance(shards[i]->GetTransform().Position(), before[i]) > 0.3f ? 1 : 0;
    }
    // More than half of the shards must have moved over 0.3 units. Asking it of every shard would
    // make the test depend on how single pieces collide and settle.
    EXPECT_GT(moved, int(shards.size()) / 2);
    EXPECT_FALSE(wall.Object().GetComponent<Engine::Collider>()->Enabled());
    // The extra half second lets the vanishing finish before the shards are checked.
    track.rig.Seconds(track.rig.configs.finishes.VanishDuration + 0.5f);
    for (Engine::Rigidbody* shard : shards) {
        EXPECT_FALSE(shard->Object().ActiveSelf());
    }
}

// The reference resolves to an object that exists but carries no WallsFinishController. Building
// and Construct both succeed, and the error only comes when the finish is reached.
TEST(WallsFinish, AFinishWhoseReferenceHasNoControllerStopsWithMissingWallPlane) {
    TrackTest::TrackRig rig;
    rig.Start();
    Engine::GameObject& line =
        rig.Build({{"name", "Finish Line"},
                   {"template", "prefabs/track/FinishLine.json"},
                   {"children", {{{"name", "Not walls"}, {"id", "not-walls"}}}},
                   {"components", {{{"$type", "LevelFinish"}, {"_wallsFinishController", "not-walls"}}}}});
    auto* finish = line.GetComponent<Finish::LevelFinish>();
    finish->Construct(rig.events, &rig.cameras, &rig.input, ELevelType::Walls, nullptr);
    try {
        // Reach is called directly, so the exception arrives here and no run along the track is
        // needed.
        finish->Reach(rig.facade);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Missing wall plane!");
    }
    // The camera has already switched when the error is thrown, so the missing controller is
    // noticed only after that step.
    EXPECT_EQ(rig.cameras.current.Value(), EVirtualCamera::Overclocking);
}

} // namespace
} // namespace Game::WallsFinish
