// Button traps, ice bridges and stone walls met by a running hero: the right button lowers
// the bridge or sinks the wall in time, missing it loses the level once, ice crumbles row by row
// behind the hero, and a stone wall is smashed at its cost.
#include "engine/render/MeshRenderer.h"
#include "game/buttontraps/BridgeTrap.h"
#include "game/buttontraps/DownWallTrap.h"
#include "game/buttontraps/PointerButton.h"
#include "game/walls/IceBridgeTrap.h"
#include "game/walls/StoneWallTrap.h"
#include "tests/game/traps/TrackTestRig.h"

#include <gtest/gtest.h>

namespace Game::TrackTest {
namespace {

using Engine::Json;

// Vectors are written into the scene JSON as arrays of three numbers.
Json V(Engine::Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

// A button as a scene object. Its arrow and cap get ids made from the button's own id, and the
// component refers to them by those ids, so two buttons in one trap don't clash. The trigger is
// 1.5 wide and reaches from the button's origin up to 0.6, so a button at x 0 lies in the lane of
// a hero running along x 0 and one at x 4 does not.
Json Button(const char* id, float x, float z, bool active) {
    return Json{{"name", id},
                {"id", id},
                {"position", V({x, 0.f, z})},
                {"components",
                 {{{"$type", "BoxCollider"},
                   {"isTrigger", true},
                   {"size", V({1.5f, 0.6f, 1.5f})},
                   {"center", V({0.f, 0.3f, 0.f})}},
                  {{"$type", "PointerButton"},
                   {"_color", "Red"},
                   {"_isActive", active},
                   {"_pointer", std::string(id) + "Arrow"},
                   {"_button", std::string(id) + "Cap"},
                   {"_buttonPressAnimationDepth", 0.2f},
                   {"_buttonPressAnimationDuration", 0.1f}}}},
                {"children",
                 {{{"name", "Arrow"}, {"id", std::string(id) + "Arrow"}, {"position", V({0.f, 2.f, 0.f})}},
                  {{"name", "Cap"}, {"id", std::string(id) + "Cap"}, {"position", V({0.f, 0.3f, 0.f})}}}}};
}

// Floor up to z 8, a pit to z 24, the far bank after it (both colleder parts); the bridge is
// hinged at the far bank and stands up until lowered.
Json BridgeTrapObject(bool activeButton) {
    // The order of the children matters, as the tests reach the bridge half as child 3 and take
    // ButtonA as the first button. The plank is 16.3 long and hangs 8.15 off its hinge at z 24.3,
    // so once the 80 degree turn is gone it covers z 8 to 24.3, the whole pit from the floor's
    // edge to the bank, with its top at height 0. Moving the hinge, the floor's edge or the
    // plank's length means moving the others with it.
    return Json{
        {"name", "ButtonBridge"},
        {"components", {{{"$type", "ObjectContext"}}, {{"$type", "ButtonTrapInstaller"}}}},
        {"children",
         {Button("ButtonA", 0.f, 2.f, activeButton),
          Button("ButtonB", 4.f, 2.f, !activeButton),
          {{"name", "Bridge"},
           {"components",
            {{{"$type", "BridgeTrap"}, {"_bridgeParts", {"Half"}}, {"_bridgePartsRenderer", {"Plank"}}}}}},
          {{"name", "Half"},
           {"id", "Half"},
           {"position", V({0.f, 0.f, 24.3f})},
           {"rotation", V({80.f, 0.f, 0.f})},
           {"children",
            {{{"name", "Plank"},
              {"id", "Plank"},
              {"position", V({0.f, -0.15f, -8.15f})},
              {"components",
               {{{"$type", "BoxCollider"}, {"size", V({4.f, 0.3f, 16.3f})}},
                {{"$type", "MeshRenderer"}, {"mesh", "Box"}, {"size", V({4.f, 0.3f, 16.3f})}}}}}}}},
          {{"name", "Pit"},
           {"position", V({0.f, -1.2f, 16.f})},
           {"components",
            {{{"$type", "BoxCollider"}, {"size", V({20.f, 2.f, 15.8f})}}, {{"$type", "CollederPart"}}}}},
          {{"name", "Bank"},
           {"position", V({0.f, -2.5f, 38.f})},
           {"components",
            {{{"$type", "BoxCollider"}, {"size", V({20.f, 5.f, 28.f})}}, {{"$type", "CollederPart"}}}}}}}};
}

TEST(BridgeTrap, TheRightButtonLowersTheBridgeInTimeAndTheHeroCrosses) {
    TrackRig rig;
    // The floor has to end at z 8, where the lowered plank begins; a longer one would carry the
    // hero over part of the pit without the bridge.
    rig.SetFloor(-50.f, 8.f);
    int ended = 0;
    auto sub = rig.events.OnLevelEnded.Subscribe([&](bool) { ++ended; });
    Engine::GameObject& trap = rig.Build(BridgeTrapObject(true));
    rig.Start(-6.f);
    // The bank spans z 24 to 52, so z 34 is well past the pit and the hinge.
    ASSERT_TRUE(rig.RunTo(34.f, 900));
    EXPECT_EQ(ended, 0);
    EXPECT_GT(rig.hero->GetTransform().Position().y, 0.5f); // on the bank, not in the water
    auto* bridge = trap.GetComponentInChildren<ButtonTraps::BridgeTrap>(true);
    EXPECT_TRUE(bridge->IsLowered());
    auto buttons = trap.GetComponentsInChildren<ButtonTraps::PointerButton>(true);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(buttons[0]->IsActivated());
    // ButtonB stands at x 4, outside the hero's lane, and must stay untouched.
    EXPECT_FALSE(buttons[1]->IsActivated());
    EXPECT_FLOAT_EQ(rig.Health(), 49.f); // the button costs 1
    Engine::Transform& half = *trap.GetTransform().Children()[3];
    // The half started at 80 degrees, so an angle near 0 shows that the turn was finished and not
    // merely begun.
    EXPECT_NEAR(half.EulerAngles().x, 0.f, 0.5f);
    // The active button's colour tints the bridge.
    auto* plank = half.Children()[0]->Object().GetComponent<Engine::MeshRenderer>();
    ASSERT_TRUE(plank->PropertyBlock().Has("_Color"));
    EXPECT_FLOAT_EQ(plank->PropertyBlock().GetColor("_Color").y, 0.2f); // BridgeColors[Red]
}

TEST(BridgeTrap, AWrongButtonOpensNothingAndTheBankEndsTheLevelOnce) {
    TrackRig rig;
    rig.SetFloor(-50.f, 8.f);
    std::vector<bool> ends;
    auto sub = rig.events.OnLevelEnded.Subscribe([&](bool won) { ends.push_back(won); });
    Engine::GameObject& trap = rig.Build(BridgeTrapObject(false)); // the lane's button is the wrong one
    rig.Start(-6.f);
    // The run goes on after the loss, so that a second end of the level would show up in the list.
    // Comparing the whole list checks both the result and the count.
    rig.Seconds(5.f);
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_TRUE(rig.facade->IsDead());
    EXPECT_FALSE(trap.GetComponentInChildren<ButtonTraps::BridgeTrap>(true)->IsLowered());
    EXPECT_FLOAT_EQ(rig.Health(), 49.f); // a wrong button still costs
}

Json DownWallObject() {
    // The wall's origin is at its top: at height 3 the box spans 0 to 3, and once the origin has
    // sunk to 0 it spans -3 to 0, level with the ground. The moving part and the collider are the
    // same object, so both fields name it.
    return Json{
        {"name", "ButtonWall"},
        {"components", {{{"$type", "ObjectContext"}}, {{"$type", "ButtonTrapInstaller"}}}},
        {"children",
         {Button("Button", 0.f, 2.f, true),
          {{"name", "Wall"},
           {"id", "Wall"},
           {"position", V({0.f, 3.f, 9.f})},
           {"components",
            {{{"$type", "BoxCollider"}, {"size", V({12.f, 3.f, 0.6f})}, {"center", V({0.f, -1.5f, 0.f})}},
             {{"$type", "DownWallTrap"}, {"_wall", "Wall"}, {"_collider", "Wall"}}}}}}}};
}

TEST(DownWallTrap, SinksWhenItsButtonIsPressedOrEndsTheLevelOnceWhenRunInto) {
    // The same trap is run twice, with the button in the hero's lane and out of it. Each pass
    // builds its own rig, so no state carries over.
    for (bool press : {true, false}) {
        TrackRig rig;
        std::vector<bool> ends;
        auto sub = rig.events.OnLevelEnded.Subscribe([&](bool won) { ends.push_back(won); });
        Json wall = DownWallObject();
        if (!press) {
            // Child 0 is the button. At x 5 its trigger spans 4.25 to 5.75, so the hero passes it
            // and meets a standing wall.
            wall["children"][0]["position"] = V({5.f, 0.f, 2.f}); // off the hero's lane
        }
        Engine::GameObject& trap = rig.Build(wall);
        rig.Start(-4.f);
        rig.Seconds(4.f);
        auto* down = trap.GetComponentInChildren<ButtonTraps::DownWallTrap>(true);
        EXPECT_EQ(down->IsOpen(), press);
        if (press) {
            EXPECT_TRUE(ends.empty());
            // The wall is at z 9, so 15 means the hero ran over it, while the other pass has to
            // stop short of 9.
            EXPECT_GT(rig.hero->GetTransform().Position().z, 15.f);
            EXPECT_NEAR(down->GetTransform().Position().y, 0.f, 1e-3f);
        } else {
            EXPECT_EQ(ends, std::vector<bool>{false});
            EXPECT_LT(rig.hero->GetTransform().Position().z, 9.f);
        }
    }
}

// The hero runs onto the bridge, the intact look is swapped for the broken one, and the rows come
// loose one after another. The start poses are taken before the run, and each check compares a
// cell with its own.
TEST(IceBridgeTrap, ShowsTheBrokenLookAndScattersItsRowsHalfASecondApart) {
    TrackRig rig;
    // One cell per row is enough, so the index of a cell is also the index of its row.
    auto cell = [](const char* id, float z) {
        return Json{{"name", id}, {"id", id}, {"position", V({0.f, 0.f, z})}};
    };
    // The box covers z 5 to 15, which is where the run targets below come from: 5.2 is just on the
    // ice and 20 is well past it. The broken look starts inactive, so the swap can be seen.
    Engine::GameObject& bridge =
        rig.Build(Json{{"name", "IceBridge"},
                       {"position", V({0.f, -0.48f, 10.f})},
                       {"components",
                        {{{"$type", "BoxCollider"}, {"size", V({8.f, 1.f, 10.f})}},
                         {{"$type", "IceBridgeTrap"},
                          {"_bridgeCells1", {"C1"}},
                          {"_bridgeCells2", {"C2"}},
                          {"_bridgeCells3", {"C3"}},
                          {"_brokenBridge", "Broken"},
                          {"_bridgeBase", "Base"}}}},
                       {"children",
                        {{{"name", "Base"}, {"id", "Base"}},
                         {{"name", "Broken"},
                          {"id", "Broken"},
                          {"active", false},
                          {"children", {cell("C1", -3.f), cell("C2", 0.f), cell("C3", 3.f)}}}}}});
    auto& base = bridge.GetTransform().Children()[0]->Object();
    auto& broken = bridge.GetTransform().Children()[1]->Object();
    std::vector<Engine::Transform*> cells = broken.GetTransform().Children();
    std::vector<Engine::Vec3> start;
    std::vector<Engine::Quat> turn;
    for (Engine::Transform* c : cells) {
        start.push_back(c->Position());
        turn.push_back(c->Rotation());
    }
    // A cell counts as moved if it was shifted or turned. The dot product of two equal rotations
    // is 1 or -1, because a quaternion and its negative are the same turn, hence the absolute
    // value.
    auto moved = [&](size_t i) {
        return glm::length(cells[i]->Position() - start[i]) > 1e-4f ||
               std::abs(glm::dot(cells[i]->Rotation(), turn[i])) < 0.9999f;
    };
    rig.Start(0.f);
    ASSERT_TRUE(rig.RunTo(5.2f));
    rig.Frame();
    EXPECT_TRUE(broken.ActiveSelf());
    EXPECT_FALSE(base.ActiveSelf());
    EXPECT_EQ(rig.view.calls.back(), "ice on");
    // The looks fall between the half-second steps, at about 0.25 s and 0.75 s after stepping on,
    // so a frame more or less doesn't change which rows have moved.
    rig.Seconds(0.25f);
    EXPECT_TRUE(moved(0));
    EXPECT_FALSE(moved(1));
    rig.Seconds(0.5f);
    EXPECT_TRUE(moved(1));
    EXPECT_FALSE(moved(2));
    rig.Seconds(1.f);
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_TRUE(moved(i)) << i;
        EXPECT_LE(std::abs(cells[i]->Position().y - start[i].y), 0.5f + 1e-4f); // within the bias
    }
    ASSERT_TRUE(rig.RunTo(20.f));
    rig.Seconds(0.2f);
    EXPECT_EQ(rig.view.calls.back(), "ice off");
}

TEST(StoneWallTrap, IsSmashedOnceAtItsCostEvenByARagingHeroAndItsStonesFlyAndVanish) {
    for (bool rage : {false, true}) {
        TrackRig rig;
        // The stones start kinematic and without gravity, so they hold their place until the wall
        // is smashed.
        auto stone = [](const char* id, float x) {
            return Json{{"name", id},
                        {"id", id},
                        {"position", V({x, 0.5f, 0.f})},
                        {"components",
                         {{{"$type", "BoxCollider"}, {"size", V({1.f, 1.f, 0.5f})}},
                          {{"$type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}}}}};
        };
        // The collider is shifted by -0.3 and spans z 5.2 to 6.2, so a run to z 5 ends just in
        // front of it and the next 0.3 s take the hero into it. The wall carries an id of its own
        // because the trap refers to its collider by id.
        Engine::GameObject& wall = rig.Build(Json{
            {"name", "StoneWall"},
            {"position", V({0.f, 0.f, 6.f})},
            {"components",
             {{{"$type", "BoxCollider"}, {"size", V({12.f, 2.f, 1.f})}, {"center", V({0.f, 1.f, -0.3f})}},
              {{"$type", "StoneWallTrap"},
               {"_collider", "StoneWall"},
               {"_stones", Json::array({"S0", "S1"})},
               {"_startWall", "Whole"}}}},
            {"id", "StoneWall"},
            {"children", {{{"name", "Whole"}, {"id", "Whole"}}, stone("S0", -0.6f), stone("S1", 0.6f)}}});
        rig.Start();
        if (rage) {
            // Rage is switched on before the wall is reached, so the smash itself happens in that
            // state.
            rig.facade->SwitchRageState(true);
        }
        ASSERT_TRUE(rig.RunTo(5.f));
        rig.Seconds(0.3f);
        auto* trap = wall.GetComponent<Walls::StoneWallTrap>();
        EXPECT_TRUE(trap->IsSmashed());
        // The hero starts with 50, as the button tests show with 49 after a cost of 1, and 50 - 15
        // = 35. A second smash would take the value lower.
        EXPECT_FLOAT_EQ(rig.Health(), 35.f) << rage; // 10 * 1.5, rage or not
        if (!rage) {
            EXPECT_EQ(rig.Rage(), 7); // int(1.5 * 5)
        }
        // With the collider off the hero can run on, and child 0, the whole wall, gives way to the
        // loose stones.
        EXPECT_FALSE(wall.GetComponent<Engine::BoxCollider>()->Enabled());
        EXPECT_FALSE(wall.GetTransform().Children()[0]->Object().ActiveSelf());
        Engine::GameObject& s0 = wall.GetTransform().Children()[1]->Object();
        auto* body = s0.GetComponent<Engine::Rigidbody>();
        // A kinematic body ignores forces, so the stone has to be released before it can fly. This
        // is checked 0.3 s after the run to the wall, while the stone is still there; a second
        // later it must be gone.
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_GT(glm::length(body->Velocity()), 1.f); // flying
        rig.Seconds(1.f);
        EXPECT_FALSE(s0.ActiveSelf());                         // vanished after VanishDuration
        EXPECT_GT(rig.hero->GetTransform().Position().z, 7.f); // through the wall
    }
}

} // namespace
} // namespace Game::TrackTest
