// The test level's start on a tap: one start, steering on and the hero released; nothing when
// the level was started otherwise or no finger touched.
#include "game/hero/HeroTestLevelStarter.h"
#include "HeroTestRig.h"
#include "game/input/PointerFeed.h"

#include <gtest/gtest.h>

namespace Game::HeroTest {
namespace {

class CountingInput final : public Input::IInputState {
public:
    FakeInput inner;
    int joystickEnabled = 0;
    Engine::Vec2 Direction() const override { return inner.Direction(); }
    Engine::Vec2 FixedDirection() const override { return inner.FixedDirection(); }
    const ButtonMap& Buttons() const override { return inner.Buttons(); }
    void EnableJoystick() override { ++joystickEnabled; }
    void DisableJoystick() override {}
    void EnableButton(EInputAction) override {}
};

struct StarterRig {
    HeroRig rig;
    CountingInput input;
    Input::PointerFeed pointer;
    HeroTestLevelStarter* starter = nullptr;
    int starts = 0;
    Engine::Subscription counter;

    StarterRig() {
        rig.Start();
        rig.facade->StopHero(true);
        starter = &rig.scene.CreateObject("Starter").AddComponent<HeroTestLevelStarter>();
        starter->Construct(rig.events, input, pointer, *rig.facade);
        counter = rig.events.OnLevelStarted.Subscribe([this] { ++starts; });
    }
    void Frame(bool touch) {
        pointer.BeginFrame();
        if (touch) {
            pointer.PointerDown(0.5f);
        }
        starter->Poll();
    }
};

TEST(HeroTestLevelStarter, TheFirstTapStartsTheLevelOnceAndReleasesTheHero) {
    StarterRig s;
    s.Frame(false);
    EXPECT_EQ(s.starts, 0);
    EXPECT_TRUE(s.rig.body.kinematic);
    s.Frame(true);
    EXPECT_EQ(s.starts, 1);
    EXPECT_EQ(s.input.joystickEnabled, 1);
    EXPECT_FALSE(s.rig.body.kinematic);
    EXPECT_EQ(s.rig.fsm->State(), EHeroState::Move);
    s.pointer.PointerUp();
    s.Frame(true); // a later tap, a steering touch: no second start
    EXPECT_EQ(s.starts, 1);
    EXPECT_EQ(s.input.joystickEnabled, 1);
    EXPECT_TRUE(s.starter->Started());
}

TEST(HeroTestLevelStarter, StaysOutOfTheWayWhenTheLevelWasStartedOtherwise) {
    StarterRig s;
    s.rig.events.OnLevelStarted.Fire(); // the main menu got the tap first
    s.Frame(true);
    EXPECT_EQ(s.starts, 1);
    EXPECT_EQ(s.input.joystickEnabled, 0);
    EXPECT_TRUE(s.rig.body.kinematic);
}

TEST(HeroTestLevelStarter, WithoutItsServicesItNeverStarts) {
    HeroRig rig;
    auto& starter = rig.scene.CreateObject("Starter").AddComponent<HeroTestLevelStarter>();
    starter.Poll(); // not constructed: the viewer shows the level without the game
    EXPECT_FALSE(starter.Started());
}

} // namespace
} // namespace Game::HeroTest
