// Stored enumeration values and name conversion (content files write names).
#include "game/vocabulary/Enumerations.h"
#include "engine/core/JsonReader.h"
#include "game/vocabulary/EBossType.h"
#include "game/vocabulary/GenerationKinds.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {
// Checks that enumerators keep the numbers stored for them and convert to and from their names.
// Direct conversions hand back an empty optional for anything unknown, while the JSON reader
// returns a list of error texts. This holder is the smallest type the reader can fill: its Visit
// names one field, so the tests reach enum reading through that route too.
struct TrapHolder {
    ETrapType Type = ETrapType::None;
    template <class V> void Visit(V& v) { v("Type", Type); }
};
} // namespace

TEST(Enumerations, ValuesAreTheStoredNumbers) {
    EXPECT_EQ(int(ESkin::Tyrannomon), 100);
    EXPECT_EQ(int(EInputAction::cheat_AddMoney), 1000006);
    EXPECT_EQ(int(ETrapSetting::Setting_3), 1);
    EXPECT_EQ(int(ETrapSetting::Setting_2), 2);
    EXPECT_EQ(int(EConsumableItem::GateSkull), 1003);
    EXPECT_EQ(int(EChunkTag::ButtonWall), 1009);
    EXPECT_EQ(int(EBossType::Tyranomon), 5);
    EXPECT_EQ(int(EHudElement::TestSpeed), 10000);
}

TEST(Enumerations, NamesConvertBothWaysAndUnknownsAreRejected) {
    EXPECT_EQ(Engine::EnumFromName<ESlowDownEffect>("IceBig"), ESlowDownEffect::IceBig);
    EXPECT_EQ(Engine::ToString(EVirtualCamera::MainRemote), "MainRemote");
    EXPECT_EQ(Engine::EnumFromName<ESkin>("Tyranomon"), std::nullopt) << "ESkin spells it with two n";
    EXPECT_EQ(Engine::EnumFromValue<EScreen>(12), std::nullopt);
    // A number without an enumerator still prints, as its digits, whereas the reverse lookups
    // above refuse what they don't know.
    EXPECT_EQ(Engine::ToString(static_cast<ESkin>(15)), "15");

    TrapHolder holder;
    EXPECT_TRUE(
        Engine::FromJson(Engine::Json::parse(R"({"Type": "Springboard"})"), holder, "t.json").empty());
    EXPECT_EQ(holder.Type, ETrapType::Springboard);
    // The same holder is used again, so this read starts from Springboard rather than None.
    const auto errors = Engine::FromJson(Engine::Json::parse(R"({"Type": "Trampoline"})"), holder, "t.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("t.json: /Type: unknown ETrapType name 'Trampoline'"), std::string::npos);
}
