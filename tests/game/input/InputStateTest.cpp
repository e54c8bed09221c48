// Steering sums, the clamp, enabling and disabling, merged buttons, keys and on-screen buttons.
#include "game/input/InputState.h"
#include "engine/core/JsonReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "game/input/Keyboard.h"
#include "game/input/MobileButton.h"
#include "support/game/FakeRemoteConfigs.h"

#include <gtest/gtest.h>

#include <set>

namespace Game::Input {
namespace {

// Drives the input state and the keyboard with scripted pointer frames and key edges, then checks
// the steering and the merged button values. A test goes through InputRig::Frame, which sets the
// pointer for one frame, ticks the keyboard, then the input state, and drops the key edges
// afterwards. FixedTick plays the physics step: Direction holds the steering of the latest frame,
// FixedDirection the sum of the frames since the step before.
struct FakePointer final : IPointerSource {
    bool down = false, up = false, held = false;
    float x = 0.f;
    bool WentDown() const override { return down; }
    bool WentUp() const override { return up; }
    bool Held() const override { return held; }
    float ViewportX() const override { return x; }
};

// Both sets hold edges, not held keys: a name counts as pressed or released for a single frame,
// because Frame empties the sets after the ticks.
struct FakeKeys final : IKeySource {
    std::set<std::string> down, up;
    bool WentDown(const std::string& k) const override { return down.contains(k); }
    bool WentUp(const std::string& k) const override { return up.contains(k); }
};

using FakeRemote = TestSupport::FakeRemoteConfigs;

struct InputRig {
    Configs::KeyboardConfig keyConfig;
    Configs::InputConfig inputConfig;
    FakePointer pointer;
    FakeKeys keys;
    FakeRemote remote;
    Engine::Services services;
    Engine::Scene scene{services, "input"};
    // Owned by the scene; the rig only points at it.
    MobileButton* attackButton = nullptr;
    std::unique_ptr<Keyboard> keyboard;
    // Declared last so that it is destroyed first, before the keyboard, the pointer and the button
    // it was given.
    std::unique_ptr<InputState> input;

    InputRig() {
        keyConfig.Keys[EInputAction::Left] = {"A", "Left"};
        keyConfig.Keys[EInputAction::Attack] = {"Space"};
        inputConfig.HorizontalDeltaClamp = 0.05f;
        attackButton = &scene.CreateObject("AttackButton").AddComponent<MobileButton>();
        SetAction(*attackButton, EInputAction::Attack);
        keyboard = std::make_unique<Keyboard>(keyConfig, keys);
        keyboard->Initialize();
        input = std::make_unique<InputState>(std::vector<IMobileButton*>{attackButton}, *keyboard,
                                             inputConfig, pointer, remote);
        input->Initialize();
    }
    // A separate void function because ASSERT_TRUE returns from the function it stands in, which a
    // constructor does not allow.
    static void SetAction(MobileButton& button, EInputAction action) {
        Engine::JsonReader reader("test-button.json");
        ASSERT_TRUE(reader.Read(Engine::Json{{"_action", Engine::ToString(action)}}, button));
    }
    // The frame in which a finger lands has both down and held set; the release frame has up set
    // and held cleared.
    void Frame(bool down, bool held, bool up, float x) {
        pointer.down = down;
        pointer.held = held;
        pointer.up = up;
        pointer.x = x;
        keyboard->Tick();
        input->Tick();
        keys.down.clear();
        keys.up.clear();
    }
};

// With the rig's untouched remote values the factor is 850: 0.5 to 0.51 gives 0.01 * 850 = 8.5. A
// move of 0.5 is first cut to the clamp of 0.05, so it gives 42.5, with the sign of the movement.
TEST(InputState, SteeringIsTheClampedMovementTimesTheSensitivity) {
    struct Case {
        float from, to, expected;
    };
    for (const Case& c : std::vector<Case>{
             {0.5f, 0.5f, 0.f}, {0.5f, 0.51f, 8.5f}, {0.25f, 0.75f, 42.5f}, {0.75f, 0.25f, -42.5f}}) {
        InputRig rig;
        rig.Frame(true, true, false, c.from);
        EXPECT_FLOAT_EQ(rig.input->Direction().x, 0.f); // held still in the frame it went down
        rig.Frame(false, true, false, c.to);
        EXPECT_NEAR(rig.input->Direction().x, c.expected, 1e-3) << c.from << " -> " << c.to;
    }
}

TEST(InputState, FramesBetweenPhysicsStepsAreSummed) {
    InputRig rig;
    rig.Frame(true, true, false, 0.5f);
    rig.input->FixedTick();
    // Positions are absolute, so the two frames move by 3/850 and 4/850; the step must read 3 + 4
    // = 7, not the last frame's 4.
    rig.Frame(false, true, false, 0.5f + 3.f / 850.f);
    rig.Frame(false, true, false, 0.5f + 7.f / 850.f);
    rig.input->FixedTick();
    EXPECT_NEAR(rig.input->FixedDirection().x, 7.f, 1e-3);
    // No frame ran since the last step; a sum that was not emptied would steer by the same 7
    // twice.
    rig.input->FixedTick();
    EXPECT_FLOAT_EQ(rig.input->FixedDirection().x, 0.f);
    // Released: zero at once and from then on.
    rig.Frame(false, false, true, 0.7f);
    EXPECT_FLOAT_EQ(rig.input->Direction().x, 0.f);
}

TEST(InputState, DisableStopsAtOnceAndEnableDoesNotJerkAHeldFinger) {
    InputRig rig;
    rig.Frame(true, true, false, 0.5f);
    rig.Frame(false, true, false, 0.52f);
    ASSERT_GT(rig.input->Direction().x, 0.f);
    rig.input->DisableJoystick();
    EXPECT_FLOAT_EQ(rig.input->Direction().x, 0.f);
    rig.Frame(false, true, false, 0.9f);
    rig.input->FixedTick();
    rig.input->FixedTick();
    EXPECT_FLOAT_EQ(rig.input->FixedDirection().x, 0.f);
    rig.input->EnableJoystick();
    // The finger went from 0.52 to 0.9 while steering was off. Measured from 0.52, this frame
    // would jump by the clamped 0.05 * 850 = 42.5.
    rig.Frame(false, true, false, 0.9f);
    EXPECT_FLOAT_EQ(rig.input->Direction().x, 0.f);
}

TEST(InputState, SensitivityComesFromTheRemoteValues) {
    InputRig rig;
    // Set after the rig has initialised the input state, so the new factor must still be picked
    // up: 0.01 * 100 = 1.
    rig.remote.sensitivity = 100.f;
    rig.remote.ready = true;
    rig.Frame(true, true, false, 0.5f);
    rig.Frame(false, true, false, 0.51f);
    EXPECT_NEAR(rig.input->Direction().x, 1.f, 1e-4);
}

TEST(InputState, ActionsMergeKeysAndButtons) {
    InputRig rig;
    const auto& left = *rig.input->Button(EInputAction::Left);
    rig.keys.down = {"A"};
    rig.Frame(false, false, false, 0.f);
    rig.keys.down = {"Left"};
    rig.Frame(false, false, false, 0.f);
    EXPECT_TRUE(left.Value());
    rig.keys.up = {"A"};
    rig.Frame(false, false, false, 0.f);
    EXPECT_FALSE(left.Value()); // one shared value: releasing either releases the action

    const auto& attack = *rig.input->Button(EInputAction::Attack);
    rig.keys.down = {"Space"};
    rig.Frame(false, false, false, 0.f);
    rig.attackButton->OnPointerDown(1);
    rig.keys.up = {"Space"};
    rig.Frame(false, false, false, 0.f);
    EXPECT_TRUE(attack.Value());
    rig.attackButton->OnPointerUp(1);
    // No Frame runs in between: the merged value follows the button's release at once, without a
    // tick.
    EXPECT_FALSE(attack.Value());
    // Neither a key nor an on-screen button is set up for Down, so there is no value to point at.
    EXPECT_EQ(rig.input->Button(EInputAction::Down), nullptr);
}

TEST(InputState, OnScreenButtonTouchStates) {
    InputRig rig;
    MobileButton& b = *rig.attackButton;
    b.OnPointerDown(3);
    b.OnPointerExit(3);
    EXPECT_FALSE(b.IsPressed().Value());
    // Pointer 3 slid off without lifting, so coming back presses the button again.
    b.OnPointerEnter(3);
    EXPECT_TRUE(b.IsPressed().Value());
    b.OnPointerEnter(4); // a pointer that never touched it
    b.OnPointerUp(3);
    EXPECT_FALSE(b.IsPressed().Value());
    b.OnPointerDown(5);
    b.Disable();
    EXPECT_FALSE(b.IsPressed().Value());
    EXPECT_FALSE(b.Object().ActiveSelf());
    // A disabled button ignores new touches; the same pointer 6 presses it once EnableButton has
    // switched its object on again.
    b.OnPointerDown(6);
    EXPECT_FALSE(b.IsPressed().Value());
    rig.input->EnableButton(EInputAction::Attack);
    EXPECT_TRUE(b.Object().ActiveSelf());
    b.OnPointerDown(6);
    EXPECT_TRUE(b.IsPressed().Value());
}

TEST(Keyboard, AKeyUnderTwoActionsIsRefused) {
    Configs::KeyboardConfig config;
    config.Keys[EInputAction::Left] = {"A"};
    config.Keys[EInputAction::Right] = {"A"};
    FakeKeys keys;
    Keyboard keyboard(config, keys);
    EXPECT_THROW(keyboard.Initialize(), Engine::Error);
}

} // namespace
} // namespace Game::Input
