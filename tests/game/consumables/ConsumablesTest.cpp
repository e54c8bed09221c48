// Food, diamonds, gate items, gates and food-gate sections met by a running hero: what each
// gives, which effect it plays where, that each acts once, and what a configuration gap does.
#include "engine/render/TextLabel.h"
#include "game/configs/ConfigLoader.h"
#include "game/consumables/CollederPart.h"
#include "game/consumables/ConsumableItem.h"
#include "game/consumables/FoodGateSection.h"
#include "game/consumables/SelectionGate.h"
#include "tests/game/traps/TrackTestRig.h"

#include <gtest/gtest.h>

#include <string>

namespace Game::TrackTest {
namespace {

using Engine::Json;

// Builds the description of one pickup on the centre line of the track: a trigger sphere of radius
// 0.8 whose centre is 0.9 above the ground, then the consumable itself. For z 5 the trigger spans
// 4.2 to 5.8. The order of the two components matters, because the sign test below reaches the
// consumable as components[1] to add a field to it.
Json Item(const char* type, float z) {
    return Json{
        {"name", type},
        {"position", {0.f, 0.f, z}},
        {"components",
         {{{"$type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.8f}, {"center", {0.f, 0.9f, 0.f}}},
          {{"$type", "ConsumableItem"}, {"_type", type}}}}};
}

// Each case gets a fresh rig, so health starts at 50 and rage, score and recorded effects start
// empty. The expected figures are therefore absolute totals, not differences.
TEST(ConsumableItem, GivesByTheTableItsTypeIsInPlaysItsEffectAndIsGone) {
    struct Case {
        const char* type;
        float health;
        int rage;
        int money;
        bool effect;
    };
    for (const Case& c : std::vector<Case>{
             {"ChickenLeg", 60.f, 4, 0, true}, // food: +10, int(1.5 * 3)
             {"Diamond1", 50.f, 0, 25, true},  // money only
             {"GateDNA", 70.f, 6, 0, false},   // a gate item: +20, int(1.5 * 4), no effect
         }) {
        TrackRig rig;
        // A multiplier of 1.5 makes the truncation visible: 3 rage becomes 4.5 and is paid as 4,
        // where rounding half up would pay 5. With a multiplier of 1 the two could not be told
        // apart.
        rig.remote.rageMultiplier = 1.5f;
        Engine::GameObject& item = rig.Build(Item(c.type, 5.f));
        std::vector<int> diamonds;
        rig.Start();
        // The handler writes into diamonds, so the subscription is declared after the vector and
        // is destroyed before it.
        auto sub = rig.facade->OnPickedUpDiamond().Subscribe([&](int m) { diamonds.push_back(m); });
        // The item stands at z 5, so a run to 8 carries the hero through the whole trigger and out
        // on the far side.
        ASSERT_TRUE(rig.RunTo(8.f));
        EXPECT_FLOAT_EQ(rig.Health(), c.health) << c.type;
        EXPECT_EQ(rig.Rage(), c.rage) << c.type;
        EXPECT_EQ(rig.score.AdditionalLevelScore().Value(), c.money) << c.type;
        // Counts the announcements, not their amounts: one for the diamond, none for food or a
        // gate item.
        EXPECT_EQ(diamonds.size(), c.money ? 1u : 0u);
        EXPECT_FALSE(item.ActiveSelf());
        // Stops the test on a wrong count, since the next checks read element 0. The exact count
        // also shows that the effect did not play twice while the hero crossed the trigger.
        ASSERT_EQ(rig.spawns.consumed.size(), c.effect ? 1u : 0u) << c.type;
        if (c.effect) {
            EXPECT_EQ(Engine::ToString(rig.spawns.consumed[0].second), c.type);
            EXPECT_FLOAT_EQ(rig.spawns.consumed[0].first.z, 5.f);
        }
    }
}

// Two configuration oddities in one run: a type listed in two tables, and a type with only half of
// its entries. The food at z 5 is met first, the steak at z 10 second, and the run ends beyond
// both.
TEST(ConsumableItem, FoodListedAsADiamondTooIsFoodAndAGapInItsTableLeavesItInPlace) {
    TrackRig rig;
    // If the diamond table were consulted for this type, the score would rise by 99. It has to
    // stay 0.
    rig.consumables.DiamondPrise[EConsumableItem::ChickenLeg] = 99;
    rig.consumables.MeatHealth[EConsumableItem::BigSteak] = 30; // but no MeatRage entry
    Engine::GameObject& food = rig.Build(Item("ChickenLeg", 5.f));
    Engine::GameObject& steak = rig.Build(Item("BigSteak", 10.f));
    rig.Start();
    // Opened before the run, because the error is logged at the moment the hero meets the steak.
    Engine::ScopedLogCapture log;
    ASSERT_TRUE(rig.RunTo(12.f));
    EXPECT_FALSE(food.ActiveSelf());
    EXPECT_EQ(rig.score.AdditionalLevelScore().Value(), 0);
    EXPECT_TRUE(steak.ActiveSelf());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "MeatRage"));
    // 50 plus the 10 of the chicken leg. The steak's 30 must not be paid on its own: half a gift
    // would show here as 90.
    EXPECT_FLOAT_EQ(rig.Health(), 60.f);
    // The hint is asked of the very item that has the gap, and must still come back as a figure
    // above -1.
    EXPECT_GT(steak.GetComponent<Consumables::ConsumableItem>()->HintValue(*rig.facade), -1.f);
}

// The shipped gates, with the shipped tables: each sign shows exactly what running through that
// gate gives, a good gate promises more and a bad gate takes experience, and passing one removes
// its frame and its sign.
TEST(SelectionGate, EveryShippedGateSignShowsWhatTheGateGives) {
    // The shipped tables are loaded once, and each case copies them into its own rig.
    Configs::ConfigLoader loader(std::filesystem::path(HATCHLING_DEFAULT_CONTENT_DIR) / "configs");
    Configs::RootConfig root;
    ASSERT_TRUE(loader.LoadRoot("V00", root, EVersion::V00));
    struct Case {
        const char* path;
        EGateType type;
        bool good;
    };
    for (const Case& c : {Case{"prefabs/track/SelectionGate.json", EGateType::Green, true},
                          Case{"prefabs/track/SelectionGateBig.json", EGateType::Green, true},
                          Case{"prefabs/track/SelectionGateSkull.json", EGateType::Red, false}}) {
        SCOPED_TRACE(c.path);
        TrackRig rig;
        // The tables go in before the gate is built and started, because the sign is written from
        // them at the start.
        rig.consumables = root.Consumables;
        Engine::GameObject& gate = rig.Template(c.path, {0.f, 0.f, 6.f});
        rig.Start();
        auto* item = gate.GetComponentInChildren<Consumables::ConsumableItem>(true);
        auto* sign = gate.GetComponentInChildren<Engine::TextLabel>(true);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(sign, nullptr);
        rig.Frame(); // Start writes the sign
        // Copies the text before the run, so that the later comparison uses what the player saw
        // while approaching.
        const std::string text = sign->Text;
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text[0], c.good ? '+' : '-') << text;
        const float before = rig.Health();
        ASSERT_TRUE(rig.RunTo(9.f));
        // std::stoi accepts a leading sign, so "+20" reads as 20 and "-12" as -12, and one
        // comparison covers good and bad gates alike.
        EXPECT_FLOAT_EQ(rig.Health() - before, float(std::stoi(text))) << text;
        // Looks at the whole hierarchy, so it also holds when a parent was switched off and the
        // item itself was not.
        EXPECT_FALSE(item->Object().ActiveInHierarchy());
        EXPECT_FALSE(sign->Object().ActiveInHierarchy());
        ASSERT_EQ(rig.spawns.gates.size(), 1u);
        EXPECT_EQ(rig.spawns.gates[0].second, c.type);
        // The bot sees a good gate as worth its width, a bad one as a loss across it.
        EXPECT_EQ(item->HintValue(*rig.facade) > 0.f, c.good);
        EXPECT_GT(item->HintHalfWidth(), 2.f);
    }
}

// Signs are checked without any pickup: one frame is run and the texts are read. The rig's own
// tables supply GateDNA and Diamond1, and the lines below add the other two types.
TEST(ConsumableItem, ItsSignShowsTheSignedGiftAndNothingOnAGapInTheTables) {
    TrackRig rig;
    rig.consumables.GateItemHealth[EConsumableItem::GateSkull] = -12;
    // A rage gift beside the health loss shows which figure the sign uses: it reads "-12", and the
    // 25 does not appear.
    rig.consumables.GateItemRage[EConsumableItem::GateSkull] = 25;
    rig.consumables.GateItemHealth[EConsumableItem::GateJaw] = 8; // but no GateItemRage entry
    auto signed_ = [&](const char* type) {
        Json item = Item(type, 5.f);
        // The field names the label by the id given to the child on the next line, so the two
        // strings must stay equal.
        item["components"][1]["_valueText"] = "sign";
        item["children"] = {{{"name", "Sign"}, {"id", "sign"}, {"components", {{{"$type", "TextLabel"}}}}}};
        return &rig.Build(item);
    };
    Engine::GameObject* dna = signed_("GateDNA");
    Engine::GameObject* skull = signed_("GateSkull");
    Engine::GameObject* jaw = signed_("GateJaw");
    Engine::GameObject* diamond = signed_("Diamond1");
    rig.Start(-20.f);
    rig.Frame();
    auto text = [](Engine::GameObject* o) { return o->GetComponentInChildren<Engine::TextLabel>()->Text; };
    EXPECT_EQ(text(dna), "+20");
    EXPECT_EQ(text(skull), "-12");
    EXPECT_EQ(text(jaw), "") << "a sign must not promise what the item cannot pay";
    EXPECT_EQ(text(diamond), "+25");
}

// The gate here carries no consumable, so health stays at 50: the gate itself only plays its
// effect and disappears. The quarter turn separates two ways of placing the effect. Adding the
// centre offset as written gives z 5 + 0.5 = 5.5, while turning it first would move the 0.5 onto x
// and leave z at 5.
TEST(SelectionGate, PlaysItsEffectAtTheTriggerCentreAndIsGone) {
    TrackRig rig;
    Engine::GameObject& gate = rig.Build(Json{{"name", "Gate"},
                                              {"position", {0.f, 0.f, 5.f}},
                                              {"rotation", {0.f, 90.f, 0.f}},
                                              {"components",
                                               {{{"$type", "BoxCollider"},
                                                 {"isTrigger", true},
                                                 {"size", {5.f, 3.f, 0.5f}},
                                                 {"center", {0.f, 1.5f, 0.5f}}},
                                                {{"$type", "SelectionGate"}, {"_gateType", "Green"}}}}});
    rig.Start();
    ASSERT_TRUE(rig.RunTo(8.f));
    EXPECT_FALSE(gate.ActiveSelf());
    ASSERT_EQ(rig.spawns.gates.size(), 1u);
    EXPECT_EQ(rig.spawns.gates[0].second, EGateType::Green);
    // The offset is added as it stands, not turned with the gate.
    EXPECT_FLOAT_EQ(rig.spawns.gates[0].first.y, 1.5f);
    EXPECT_FLOAT_EQ(rig.spawns.gates[0].first.z, 5.5f);
    EXPECT_FLOAT_EQ(rig.Health(), 50.f);
}

TEST(FoodGateSection, ShowsItsCountAndPaysCountTimesItsRewardOnce) {
    EXPECT_EQ(Consumables::FoodGateSection::CountText(3), "+3");
    EXPECT_EQ(Consumables::FoodGateSection::CountText(0), "0");
    EXPECT_EQ(Consumables::FoodGateSection::CountText(-2), "-2");

    // A loss, nothing and a gain. A section with count 0 pays nothing but must still play its
    // effect, as the count of one below demands.
    for (int count : {-2, 0, 3}) {
        TrackRig rig;
        Engine::GameObject& section =
            rig.Build(Json{{"name", "Section"},
                           {"position", {0.f, 0.f, 5.f}},
                           {"components",
                            {{{"$type", "BoxCollider"},
                              {"isTrigger", true},
                              {"size", {4.f, 3.f, 0.5f}},
                              {"center", {0.f, 1.5f, 0.f}}},
                             {{"$type", "FoodGateSection"},
                              {"_health", 10},
                              {"_rage", 5},
                              {"_foodCount", count},
                              {"_foodText", "Text"}}}},
                           {"children",
                            {{{"name", "Text"},
                              {"id", "Text"},
                              {"components", {{{"$type", "TextLabel"}, {"text", "?"}}}}}}}});
        rig.Start();
        rig.Frame();
        auto* text = section.GetTransform().Children()[0]->Object().GetComponent<Engine::TextLabel>();
        // The label starts as "?", so a match proves that the section wrote it.
        EXPECT_EQ(text->Text, Consumables::FoodGateSection::CountText(count));
        ASSERT_TRUE(rig.RunTo(8.f));
        // A second pass through the same section pays nothing more.
        rig.hero->GetTransform().SetPosition({0.f, 1.f, 0.f});
        ASSERT_TRUE(rig.RunTo(8.f));
        // Expected totals are 30, 50 and 80. Paying on both passes would give 10 and 110 for the
        // first and last, so the second run makes a repeated reward visible.
        EXPECT_FLOAT_EQ(rig.Health(), 50.f + float(count * 10)) << count;
        EXPECT_TRUE(section.ActiveSelf()); // the section stays in sight
        // One effect after two passes, so the effect is limited to the first pass just as the
        // reward is.
        ASSERT_EQ(rig.spawns.gates.size(), 1u);
        EXPECT_EQ(rig.spawns.gates[0].second, EGateType::FoodGate);
        EXPECT_GT(rig.spawns.gates[0].first.z, 4.f); // where the hero was
    }
}

// The part is a solid box, not a trigger, with its top at y 2. The hero runs into its front while
// a ball with a rigid body starts above it. A single report after two seconds means that the ball
// was ignored and that lasting contact with the hero was not reported again.
TEST(CollederPart, ReportsEveryNewContactWithTheHeroOnly) {
    TrackRig rig;
    Engine::GameObject& part = rig.Build(
        Json{{"name", "Part"},
             {"position", {0.f, 1.f, 5.f}},
             {"components",
              {{{"$type", "BoxCollider"}, {"size", {4.f, 2.f, 0.5f}}}, {{"$type", "CollederPart"}}}}});
    int reports = 0;
    auto sub =
        part.GetComponent<Consumables::CollederPart>()->OnPlayerCollision().Subscribe([&] { ++reports; });
    rig.Build(Json{{"name", "Ball"},
                   {"position", {1.5f, 4.f, 5.f}},
                   {"components", {{{"$type", "SphereCollider"}}, {{"$type", "Rigidbody"}}}}});
    rig.Start();
    rig.Seconds(2.f);
    EXPECT_EQ(reports, 1);
}

} // namespace
} // namespace Game::TrackTest
