// The profile's start values, operations and skin advance rule, loaded through a fake saver,
// and a profile carried from one run to the next through the real save file.
#include "game/profiles/GameProfileBuilder.h"
#include "game/profiles/GameProfileController.h"

#include "SaveTestSupport.h"
#include "engine/core/Error.h"
#include "game/save/GameProfileRecord.h"
#include "game/save/GameSaver.h"
#include "game/save/SavingSystem.h"
#include "support/game/FakeGameSaver.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace Game::Profiles;

namespace {

using FakeSaver = TestSupport::FakeGameSaver;

// Exercises the profile controller with a fake saver that supplies a preset profile and counts
// saves, and with the real saver in a folder of its own. The fixture wires configs, builder and
// controller and counts change announcements. Tests adjust the configs or the stored profile
// first; Initialize then loads or builds the profile that the later operations change. The skin
// advance rule is checked as a free function on a bare profile. The final test pushes values to
// the ends of their ranges and passes them through the serializer and back.
struct Fixture : ::testing::Test {
    Configs::UpgradesConfig upgrades;
    Configs::SkinsConfig skins;
    FakeSaver saver;
    // Constructed before the constructor body fills upgrades, so the start values depend on the
    // builder reading the config when it is used and not when it is built. The members it and the
    // controller take must stay declared above them.
    GameProfileBuilder builder{upgrades};
    GameProfileController controller{saver, builder, skins};
    int changes = 0;
    // Declared last and so destroyed first: the callback that writes to the counter is gone before
    // the counter and the controller are.
    Engine::Subscription changed;

    Fixture() {
        // The 25 is the percentage the start value tests expect in a new profile.
        upgrades.EvolutionUpgrades = {{0, 25, false}, {100, 25, false}};
        upgrades.DamageUpgrades = {{0, 0, false}};
        // With four entries the highest skin level is 3, which the test of the last skin relies
        // on.
        skins.Skins.resize(4);
        changed = controller.OnGameProfileChanged().Subscribe([this] { ++changes; });
    }
    // Stored profiles and config changes must be in place before this call, because Initialize
    // reads them. It also announces a change, so the counter stands at 1 when a test goes on from
    // here.
    GameProfile& Start() {
        controller.Initialize();
        return controller.GetGameProfile();
    }
};

} // namespace

TEST_F(Fixture, FirstStartGivesTheStartValues) {
    GameProfile& p = Start();
    EXPECT_EQ(p.LevelNumber, 1);
    EXPECT_EQ(p.Coins.Value(), 0);
    EXPECT_EQ(p.HeroDamageLevel.Value(), 0);
    EXPECT_EQ(p.HeroRageDurationLevel.Value(), 0);
    EXPECT_EQ(p.CurrentSkinLevel.Value(), 1);
    EXPECT_EQ(p.PercentToNextSkin.Value(), 25);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(saver.saves, 0) << "starting does not save";
}

struct StartValueCase {
    int32_t storedSkin, storedPercent, skin, percent;
};

// Fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class StartValues : public Fixture, public ::testing::WithParamInterface<StartValueCase> {};

TEST_P(StartValues, LoadedProfileIsCompletedOnlyWhereItHasNoValue) {
    saver.stored = std::make_unique<GameProfile>();
    // A level other than the start value 1 shows that the stored profile was used and not replaced
    // by a new one.
    saver.stored->LevelNumber = 8;
    saver.stored->CurrentSkinLevel = GetParam().storedSkin;
    saver.stored->PercentToNextSkin = GetParam().storedPercent;
    GameProfile& p = Start();
    EXPECT_EQ(p.LevelNumber, 8);
    EXPECT_EQ(p.CurrentSkinLevel.Value(), GetParam().skin);
    EXPECT_EQ(p.PercentToNextSkin.Value(), GetParam().percent);
}

// Zero counts as no value, but a zero percentage is filled in only together with a zero skin
// level: {0, 0} becomes 1 and 25, {0, 40} keeps its 40, and {3, 0} keeps its 0 because the skin
// level was already set.
INSTANTIATE_TEST_SUITE_P(Table, StartValues,
                         ::testing::Values(StartValueCase{0, 0, 1, 25}, StartValueCase{0, 40, 1, 40},
                                           StartValueCase{3, 0, 3, 0}, StartValueCase{2, 70, 2, 70}));

TEST_F(Fixture, SpendingExactlyTheBalanceSucceedsAndMoreFails) {
    GameProfile& p = Start();
    controller.AddCoins(300);
    // Start and AddCoins have both announced by now, so the counter is cleared to leave only what
    // spending does.
    changes = 0;
    EXPECT_FALSE(controller.TrySpendCoins(301));
    EXPECT_EQ(p.Coins.Value(), 300);
    EXPECT_TRUE(controller.TrySpendCoins(300));
    EXPECT_EQ(p.Coins.Value(), 0);
    EXPECT_EQ(changes, 0) << "spending does not announce a profile change";
}

TEST_F(Fixture, CoinsMayGoNegativeAndBeyondThirtyTwoBits) {
    GameProfile& p = Start();
    controller.AddCoins(-50);
    EXPECT_EQ(p.Coins.Value(), -50);
    for (int i = 0; i < 3; ++i) {
        controller.AddCoins(std::numeric_limits<int32_t>::max());
    }
    // The cast comes before the multiplication so that the product is computed in 64 bits: 3 *
    // 2147483647 - 50 = 6442450891.
    EXPECT_EQ(p.Coins.Value(), 3 * int64_t(std::numeric_limits<int32_t>::max()) - 50);
    // One announcement comes from Start and four from the AddCoins calls, the negative one
    // included.
    EXPECT_EQ(changes, 1 + 4);
}

TEST_F(Fixture, IncrementLevelAnnouncesTheChange) {
    GameProfile& p = Start();
    controller.IncrementLevel();
    EXPECT_EQ(p.LevelNumber, 2);
    EXPECT_EQ(changes, 2);
}

TEST_F(Fixture, PercentStopsGrowingAtTheLastSkin) {
    GameProfile& p = Start();
    controller.AddPercentToNextSkin(30);
    EXPECT_EQ(p.PercentToNextSkin.Value(), 55);
    p.CurrentSkinLevel = 3; // the last of four
    // At the last skin the whole addition is dropped: 55 stays 55 and does not become 85.
    controller.AddPercentToNextSkin(30);
    EXPECT_EQ(p.PercentToNextSkin.Value(), 55);
}

struct AdvanceCase {
    int32_t skin, percent, add, skinAfter, percentAfter;
};

class SkinAdvance : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(SkinAdvance, GainsAtMostOneSkinPerChange) {
    GameProfile p;
    p.CurrentSkinLevel = GetParam().skin;
    p.PercentToNextSkin = GetParam().percent + GetParam().add;
    // Set beforehand so that both outcomes are visible: an advance must clear the flag, and a call
    // without one must leave it alone.
    p.IsCurrentSkinAdvanced = true;
    // With 10 skins the highest level is 9, so the row that starts there cannot advance.
    const bool advanced = ApplySkinAdvance(p, 10);
    EXPECT_EQ(p.CurrentSkinLevel.Value(), GetParam().skinAfter);
    EXPECT_EQ(p.PercentToNextSkin.Value(), GetParam().percentAfter);
    EXPECT_EQ(advanced, GetParam().skinAfter != GetParam().skin);
    EXPECT_EQ(p.IsCurrentSkinAdvanced, !advanced);
}

// An advance takes one skin and keeps the remainder below 100: 95 + 20 = 115 leaves 15, and 95 +
// 110 = 205 leaves 5 and still gains one skin, not two. A total of 99 is not enough. At the last
// skin 115 stays as it is, above 100.
INSTANTIATE_TEST_SUITE_P(Table, SkinAdvance,
                         ::testing::Values(AdvanceCase{1, 95, 20, 2, 15}, AdvanceCase{1, 95, 110, 2, 5},
                                           AdvanceCase{2, 100, 30, 3, 30}, AdvanceCase{4, 50, 49, 4, 99},
                                           AdvanceCase{9, 95, 20, 9, 115}));

TEST_F(Fixture, ProfileSurvivesARestartThroughTheSaveFile) {
    const auto dir = SaveTests::FreshFolder("profile");
    {
        // This saver and its controller end with the block, so the second pair can get the values
        // only from the file.
        Save::GameSaver realSaver(dir);
        GameProfileController first(realSaver, builder, skins);
        first.Initialize();
        first.AddCoins(1234);
        first.IncrementLevel();
        first.GetGameProfile().HasUserConsent = true;
        realSaver.Save(first.GetGameProfile());
    }
    Save::GameSaver realSaver(dir);
    GameProfileController second(realSaver, builder, skins);
    second.Initialize();
    EXPECT_EQ(second.GetGameProfile().Coins.Value(), 1234);
    EXPECT_EQ(second.GetGameProfile().LevelNumber, 2);
    EXPECT_TRUE(second.GetGameProfile().HasUserConsent);
    // The first run's start value was saved with skin level 1, so the second run keeps it as a
    // loaded value.
    EXPECT_EQ(second.GetGameProfile().PercentToNextSkin.Value(), 25);
}

TEST_F(Fixture, OldSaveWithoutBoxBonusesKeepsItsOtherValues) {
    const auto dir = SaveTests::FreshFolder("profile");
    // Written out by hand instead of being serialized from the current record, so this old shape
    // stays the same when the record gains members.
    SaveTests::WriteBytes(dir / "save.dat", R"({"$format": 1, "HasUserConsent": true, "LevelNumber": 6,
        "Coins": 900, "HeroDamageLevel": 2, "HeroRageDurationLevel": 3, "CurrentSkinLevel": 2,
        "PercentToNextSkin": 60, "IsCurrentSkinAdvanced": true, "LevelsPlayed": 5,
        "LastDamageBoxBonus": 0, "LastEvolutionBoxBonus": 0})");
    Save::GameSaver realSaver(dir);
    GameProfileController loaded(realSaver, builder, skins);
    loaded.Initialize();
    const GameProfile& p = loaded.GetGameProfile();
    EXPECT_EQ(p.DamageBoxBonus.Value(), 0);
    EXPECT_EQ(p.EvolutionBoxBonus.Value(), 0);
    EXPECT_EQ(p.LevelNumber, 6);
    EXPECT_EQ(p.Coins.Value(), 900);
    EXPECT_EQ(p.CurrentSkinLevel.Value(), 2);
    EXPECT_EQ(p.PercentToNextSkin.Value(), 60);
    EXPECT_TRUE(p.IsCurrentSkinAdvanced);
    EXPECT_EQ(p.LevelsPlayed, 5);
}

TEST_F(Fixture, StartValuesNeedAnEvolutionLevel) {
    // With nothing stored, Initialize has to build start values, and without an evolution entry it
    // must throw instead of inventing a percentage.
    upgrades.EvolutionUpgrades.clear();
    EXPECT_THROW(controller.Initialize(), Engine::Error);
}

TEST(UpgradesConfig, GetDataGivesTheListOfTheUpgrade) {
    Configs::UpgradesConfig upgrades;
    // Addresses are compared, so the result must point at the config's own list and not at a copy.
    // None has no list and gives null.
    EXPECT_EQ(upgrades.GetData(EUpgrade::Evolution), &upgrades.EvolutionUpgrades);
    EXPECT_EQ(upgrades.GetData(EUpgrade::Damage), &upgrades.DamageUpgrades);
    EXPECT_EQ(upgrades.GetData(EUpgrade::None), nullptr);
}

TEST_F(Fixture, ChangesAtTheEndsOfTheRangesSaturateAndTheSaveStillReads) {
    using L = ProfileLimits;
    // Each row prepares the profile directly, applies one controller operation and states what
    // must hold afterwards, both in the live profile and in the one read back.
    struct Case {
        const char* name;
        std::function<void(GameProfile&)> before;
        std::function<void(GameProfileController&)> change;
        std::function<void(const GameProfile&)> expect;
    };
    const Case cases[] = {
        {"NextLevelAtTheLast", [](GameProfile& p) { p.LevelNumber = L::MaxLevelNumber; },
         [](GameProfileController& c) { c.IncrementLevel(); },
         [](const GameProfile& p) { EXPECT_EQ(p.LevelNumber, L::MaxLevelNumber); }},
        {"RewardOnTheRichest", [](GameProfile& p) { p.Coins = L::MaxCoins - 5; },
         [](GameProfileController& c) { c.AddCoins(std::numeric_limits<int32_t>::max()); },
         [](const GameProfile& p) { EXPECT_EQ(p.Coins.Value(), L::MaxCoins); }},
        {"PenaltyOnThePoorest", [](GameProfile& p) { p.Coins = L::MinCoins + 5; },
         [](GameProfileController& c) { c.AddCoins(std::numeric_limits<int32_t>::lowest()); },
         [](const GameProfile& p) { EXPECT_EQ(p.Coins.Value(), L::MinCoins); }},
        {"SkinProgressAtTheTop", [](GameProfile& p) { p.PercentToNextSkin = L::MaxPercentToNextSkin - 1; },
         [](GameProfileController& c) { c.AddPercentToNextSkin(std::numeric_limits<int32_t>::max()); },
         [](const GameProfile& p) { EXPECT_EQ(p.PercentToNextSkin.Value(), L::MaxPercentToNextSkin); }},
        {"ValuesBeyondTheLimitsAreWrittenAtThem",
         [](GameProfile& p) {
             // Direct assignment bypasses the controller, so the live profile really holds these
             // values and only the written record is brought back to the limits.
             p.HeroDamageLevel = std::numeric_limits<int32_t>::max();
             p.LevelsPlayed = std::numeric_limits<int32_t>::max();
             p.LastDamageBoxBonus = std::numeric_limits<int32_t>::max();
         },
         [](GameProfileController&) {},
         [](const GameProfile& p) {
             EXPECT_EQ(p.HeroDamageLevel.Value(), L::MaxUpgradeLevel);
             EXPECT_EQ(p.LevelsPlayed, L::MaxLevelsPlayed);
             EXPECT_EQ(p.LastDamageBoxBonus, L::MaxBoxBonus);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same controller is started again for each row, so a row sets the value it depends on
        // itself.
        GameProfile& p = Start();
        c.before(p);
        c.change(controller);
        // What is written reads back: the game never writes a save it refuses.
        const auto bytes = Save::SavingSystem::SerializeToBytes(Save::GameProfileRecord::From(p));
        ASSERT_TRUE(bytes);
        const auto record = Save::SavingSystem::Deserialize<Save::GameProfileRecord>(*bytes, "save.dat");
        ASSERT_TRUE(record);
        c.expect(*record->ToProfile());
        // The row that skips the controller leaves the live profile beyond the limits, so only its
        // read-back copy can pass. The text must match the row's name exactly; std::string makes
        // this a comparison of characters, not pointers.
        if (std::string(c.name) != "ValuesBeyondTheLimitsAreWrittenAtThem") {
            c.expect(p);
        }
    }
}
