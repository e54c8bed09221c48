// The hero on a straight test track, steered by the autoplay finger through the real input
// state: it runs from the start, stays within the borders, its progress goes from 0 to 1, and
// food makes it evolve and switch skins.
#include "HeroTestRig.h"
#include "SwayingFinger.h"
#include "game/input/InputState.h"
#include "game/input/Keyboard.h"
#include "game/input/PointerFeed.h"

#include <gtest/gtest.h>

namespace Game::HeroTest {
namespace {

TEST(HeroScenario, RunsTheTrackWithAScriptedDragAndEvolvesOnFood) {
    constexpr float trackLength = 100.f;
    Configs::KeyboardConfig keys;
    keys.Keys[EInputAction::Attack] = {"Space"};
    keys.Keys[EInputAction::Down] = {"S"};
    Configs::InputConfig inputConfig;
    inputConfig.HorizontalDeltaClamp = 0.05f;
    Input::PointerFeed feed;
    FakeRemote inputRemote;
    Input::Keyboard keyboard(keys, feed);
    keyboard.Initialize();
    Input::InputState input({}, keyboard, inputConfig, feed, inputRemote);
    input.Initialize();
    SwayingFinger autoplay(feed);

    HeroRig rig;
    rig.inputSource = &input;
    rig.Start();
    const auto skinsSeen = std::make_shared<std::vector<IHeroSkin*>>();
    auto skinSub = rig.builder.Current().Subscribe([skinsSeen](IHeroSkin* s) { skinsSeen->push_back(s); });
    std::vector<float> food = {10.f, 20.f, 30.f, 40.f, 50.f, 60.f};

    rig.events.OnLevelStarted.Fire();
    input.EnableJoystick();
    float minX = 0.f, maxX = 0.f, lastProgress = 0.f;
    bool progressRose = true;
    int frames = 0;
    for (; frames < 2000 && rig.projector.percent < 1.f; ++frames) {
        feed.BeginFrame();
        autoplay.Update(1.f / 60.f);
        keyboard.Tick();
        input.Tick();
        rig.time.BeginFrame(1.f / 60.f);
        rig.fsm->Tick();
        for (int steps = rig.time.TakeFixedSteps(); steps > 0; --steps) {
            input.FixedTick();
            rig.movement->FixedTick();
            rig.body.Step(Engine::Time::kFixedDeltaTime);
        }
        rig.timers.Update(rig.time.DeltaTime(), rig.time.UnscaledDeltaTime());
        // The path projector of a straight track along z.
        rig.projector.percent = std::clamp(rig.body.position.z / trackLength, 0.f, 1.f);
        progressRose = progressRose && rig.facade->LevelProgress() >= lastProgress;
        lastProgress = rig.facade->LevelProgress();
        std::erase_if(food, [&](float z) {
            if (rig.body.position.z < z) {
                return false;
            }
            rig.facade->ConsumeItem(5, 30);
            return true;
        });
        minX = std::min(minX, rig.body.position.x);
        maxX = std::max(maxX, rig.body.position.x);
    }
    EXPECT_FLOAT_EQ(rig.facade->LevelProgress(), 1.f);
    EXPECT_TRUE(progressRose);
    EXPECT_LT(frames, 1000); // about 10 s of running at 10 units per second
    EXPECT_GT(maxX, 0.3f);   // the drag really steered, both ways
    EXPECT_LT(minX, -0.3f);
    EXPECT_LE(maxX, 6.2f);
    EXPECT_GE(minX, -6.2f);
    EXPECT_GE(rig.data->EvolutionNumber().Value(), 1);
    EXPECT_EQ(rig.builder.index, rig.data->EvolutionNumber().Value());
    EXPECT_GE(skinsSeen->size(), 2u);
    EXPECT_EQ(rig.fsm->State(), EHeroState::Move);
    input.Dispose();
}

} // namespace
} // namespace Game::HeroTest
