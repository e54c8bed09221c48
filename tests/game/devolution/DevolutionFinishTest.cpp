// The devolution finish on a physics track: each plate the hero crosses sends it one stage back
// and raises the score multiplier to the plate's value; reaching the egg wins the level, which
// then pays the base reward times the multiplier plus the diamonds.
#include "game/devolution/DevolutionFinish.h"
#include "engine/render/TextLabel.h"
#include "game/devolution/DevolutionElement.h"
#include "game/finish/LevelFinish.h"
#include "game/traps/TrackTestRig.h"
#include "game/ui/results/UiWinController.h"

#include <gtest/gtest.h>

#include <string>

namespace Game::Devolution {
namespace {

// A finish line at z 10 and five real plates from z 20, 8 apart, built as the finish chunk is.
struct DevolutionTrack {
    // Matches the five default multipliers, so by default plate i has value i. A test that passes
    // fewer values leaves the later plates without one.
    static constexpr int kPlates = 5;
    TrackTest::TrackRig rig{{100.f, 200.f, 300.f, 400.f, 500.f}};
    DevolutionFinish* devolution = nullptr;
    std::vector<DevolutionElement*> plates;
    std::vector<bool> ended;
    // Members are destroyed in reverse order, so this goes before the vector that its handler
    // writes to.
    Engine::Subscription endedSubscription;

    // The configs are filled first, then the chunk is built, its components are constructed by
    // hand and the rig is started. The two Construct calls have to come before Start, because the
    // components take their configs, score and events from them.
    explicit DevolutionTrack(std::vector<float> values = {1.2f, 1.5f, 2.f, 2.5f, 3.f}) {
        rig.configs.gameplay.DevolutionRewardMultiplier = std::move(values);
        rig.configs.gameplay.LevelMoneyReward = 100;
        rig.configs.finishes.DevolutionFinishSpeed = 12.f;
        rig.services.Register(rig.tweens);
        Engine::Json children = Engine::Json::array();
        Engine::Json ids = Engine::Json::array();
        children.push_back({{"name", "Finish Line"},
                            {"template", "prefabs/track/FinishLine.json"},
                            {"position", {0, 0, 10}}});
        // The plate ids do not exist yet, so the multiplier list starts as an empty array and is
        // filled in after the loop.
        children.push_back(
            {{"name", "Plates"},
             {"id", "plates"},
             {"components", {{{"$type", "DevolutionFinish"}, {"_multipliers", Engine::Json::array()}}}}});
        // The plates land at z 20, 28, 36, 44 and 52.
        for (int i = 0; i < kPlates; ++i) {
            const std::string id = "plate-" + std::to_string(i);
            ids.push_back(id);
            children.push_back({{"name", "Plate " + std::to_string(i)},
                                {"id", id},
                                {"template", "prefabs/finish/MultiplierPlate.json"},
                                {"position", {0, 0, 20 + 8 * i}}});
        }
        // Index 1 is the Plates object, because it was pushed right after the finish line; another
        // child pushed between them would move it. The ids stand in plate order, which is what
        // pairs plate 0 with the first value.
        children[1]["components"][0]["_multipliers"] = ids;
        rig.SetFloor(-50.f, 200.f);
        Engine::GameObject& chunk = rig.Build({{"name", "Devolution Finish"}, {"children", children}});
        devolution = chunk.GetComponentInChildren<DevolutionFinish>();
        plates = chunk.GetComponentsInChildren<DevolutionElement>();
        devolution->Construct(rig.configs.gameplay, rig.score);
        chunk.GetComponentInChildren<Finish::LevelFinish>()->Construct(rig.events, &rig.cameras, &rig.input,
                                                                       ELevelType::Devolution, nullptr);
        rig.Start();
        // Each outcome is kept, not just the last, so comparing with a single true catches a
        // second ending as well as a missing one.
        endedSubscription = rig.events.OnLevelEnded.Subscribe([this](bool won) { ended.push_back(won); });
    }

    // The hero evolved to the given stage, half way up its bar.
    void Evolve(int stage) {
        // Both values are written straight into the hero's data, with no experience gained or
        // spent. The stage also indexes the builder's records, so it has to be a valid index
        // there.
        rig.data->EvolutionNumber() = stage;
        rig.data->HealthPoints() = 0.75f * rig.builder.records[size_t(stage)].MaxHealthPoints;
    }
    std::string Label(int plate) const {
        auto* label = plates[size_t(plate)]->Object().GetComponentInChildren<Engine::TextLabel>(true);
        return label ? label->Text : "";
    }
};

// From stage 3 the plates take the hero to 2, 1 and 0 while the multiplier goes 1.2, 1.5, 2. It is
// an egg on the third plate, so the values 2.5 and 3 are not reached.
TEST(DevolutionFinish, AHeroAtStageThreeCrossesThreePlatesBecomesAnEggAndIsPaidTwice) {
    DevolutionTrack track;
    EXPECT_EQ(track.Label(0), "1.2 X");
    // A whole value is shown without decimals: 2 X, not 2.0 X.
    EXPECT_EQ(track.Label(2), "2 X");
    track.Evolve(3);
    track.rig.facade->ConsumeBonusItem(25); // a diamond on the way
    track.rig.Seconds(12.f);
    EXPECT_EQ(track.rig.cameras.current.Value(), EVirtualCamera::DevolutionFinish);
    EXPECT_EQ(track.rig.data->EvolutionNumber().Value(), 0);
    EXPECT_EQ(track.ended, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(track.rig.score.ScoreMultiplier(), 2.f);
    EXPECT_FALSE(track.rig.data->IsDevolutionFinal());
    // Stopped on the third plate, short of the fourth.
    EXPECT_LT(track.rig.hero->GetTransform().Position().z, 20.f + 8.f * 3 - 3.5f);
    // The 25 from the diamond is added after multiplying: 100 x 2 + 25 = 225, whereas multiplying
    // the sum would give 250.
    EXPECT_EQ(Ui::UiWinController::ComputeReward(track.rig.score.AdditionalLevelScore().Value(),
                                                 track.rig.score.ScoreMultiplier(), 100),
              25 + 200);
}

// Stage 0 has no stage below it, so the first plate ends the level at once and its 1.2 still
// counts.
TEST(DevolutionFinish, AnEggReachingTheFinishWinsOnTheFirstPlate) {
    DevolutionTrack track;
    track.Evolve(0);
    track.rig.Seconds(8.f);
    EXPECT_EQ(track.ended, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(track.rig.score.ScoreMultiplier(), 1.2f);
}

TEST(DevolutionFinish, PlatesPayTheLargestValueWhateverTheOrder) {
    struct Case {
        std::vector<int> order;
        float multiplier;
    };
    // In the second case 2 comes first, and the later 1.2 and 1.5 must not lower it. The empty
    // case shows the starting multiplier of 1.
    const Case cases[] = {{{0, 1, 2}, 2.f}, {{2, 0, 1}, 2.f}, {{4, 3}, 3.f}, {{1}, 1.5f}, {{}, 1.f}};
    for (const Case& c : cases) {
        DevolutionTrack track({1.2f, 1.5f, 2.f, 2.5f, 3.f});
        for (int plate : c.order) {
            // Fires the plate's event directly with its index, so the order can be one that a hero
            // running forward could not produce.
            track.plates[size_t(plate)]->OnMultiplierTrigger().Fire(plate);
        }
        EXPECT_FLOAT_EQ(track.rig.score.ScoreMultiplier(), c.multiplier) << ::testing::PrintToString(c.order);
    }
}

// With one value for five plates, a hero at stage 2 takes 1.5 on plate 0 and drops to 1, then
// drops to 0 on plate 1 and wins with the multiplier still 1.5.
TEST(DevolutionFinish, PlatesBeyondTheValuesKeepTheirTextAndStillDevolve) {
    DevolutionTrack track({1.5f});
    EXPECT_EQ(track.Label(0), "1.5 X");
    // Read from the built plate instead of being spelled out, so the prefab's text can change
    // without breaking the test.
    const std::string templateText = track.Label(1);
    EXPECT_NE(templateText, "1.5 X");
    track.Evolve(2);
    track.rig.Seconds(12.f);
    EXPECT_EQ(track.ended, std::vector<bool>{true});
    EXPECT_EQ(track.rig.data->EvolutionNumber().Value(), 0);
    EXPECT_FLOAT_EQ(track.rig.score.ScoreMultiplier(), 1.5f);
    EXPECT_EQ(track.Label(1), templateText);
}

TEST(DevolutionFinish, AnythingButTheHeroCrossesAPlateForNothing) {
    DevolutionTrack track;
    track.Evolve(2);
    Engine::GameObject& ball = track.rig.scene.CreateObject("Thrown");
    // The ball sits at the first plate's own z, and the trigger is called by hand, so only what
    // the collider belongs to can make the plate ignore it.
    ball.GetTransform().SetPosition({0.f, 1.f, 20.f});
    auto& collider = ball.AddComponent<Engine::SphereCollider>();
    track.plates[0]->OnTriggerEnter(collider);
    EXPECT_EQ(track.rig.score.ScoreMultiplier(), 1.f);
    EXPECT_EQ(track.rig.data->EvolutionNumber().Value(), 2);
}

TEST(DevolutionFinish, TheHerosFightTriggerAheadOfItCrossesAPlateForNothing) {
    // The trigger that meets a boss reaches ahead of the hero and carries no player tag: only
    // the hero's body, once past the finish line, is sent back a stage.
    DevolutionTrack track;
    track.Evolve(2);
    // Parented to the hero, so a check that accepted anything in the hero's hierarchy would fail
    // here.
    Engine::GameObject& reach = track.rig.scene.CreateObject("FightTrigger", &track.rig.hero->GetTransform());
    reach.SetTag("FightTrigger");
    auto& collider = reach.AddComponent<Engine::BoxCollider>();
    track.plates[0]->OnTriggerEnter(collider);
    EXPECT_EQ(track.rig.score.ScoreMultiplier(), 1.f);
    EXPECT_EQ(track.rig.data->EvolutionNumber().Value(), 2);
    EXPECT_TRUE(track.ended.empty());
}

} // namespace
} // namespace Game::Devolution
