// The save file: round trip of every member, old and newer shapes, the table of damaged files,
// failed writes that must keep the previous save, and the file helpers' own errors.
#include "game/save/GameSaver.h"

#include "SaveTestSupport.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "game/save/GameProfileRecord.h"
#include "game/save/SavingSystem.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace Game::Save;
using SaveTests::FreshFolder;
using SaveTests::ReadBytes;
using SaveTests::WriteBytes;

namespace {

// Checks the saver from outside, through the bytes it leaves in a folder and the lines it logs.
// One helper fills a profile with known values, a second compares against them, and a third
// serializes the filled profile to JSON so that a test can alter it before writing it as save.dat.
// Each row of the damaged-file table goes through a load that must fail and then a save that must
// work again. The closing tests call the file and serialization helpers directly, without a saver.
void Fill(Profiles::GameProfile& p) {
    p.HasUserConsent = true;
    p.LevelNumber = 17;
    // Five billion does not fit in 32 bits, so a coin value narrowed anywhere between saving and
    // loading comes back different and fails the comparison.
    p.Coins = int64_t(5'000'000'000);
    p.HeroDamageLevel = 4;
    p.HeroRageDurationLevel = 6;
    p.CurrentSkinLevel = 3;
    p.PercentToNextSkin = 45;
    p.IsCurrentSkinAdvanced = true;
    p.LevelsPlayed = 16;
    // Each current bonus differs from its Last counterpart (2 against 1, 50 against 25), so a
    // mix-up between the two members shows in the comparison.
    p.DamageBoxBonus = 2;
    p.EvolutionBoxBonus = 50;
    p.LastDamageBoxBonus = 1;
    p.LastEvolutionBoxBonus = 25;
}

// The expected values repeat those set by Fill and must change together with them; a member left
// out here is stored but its value is not compared.
void ExpectFilled(const Profiles::GameProfile& p) {
    EXPECT_TRUE(p.HasUserConsent);
    EXPECT_EQ(p.LevelNumber, 17);
    EXPECT_EQ(p.Coins.Value(), int64_t(5'000'000'000));
    EXPECT_EQ(p.HeroDamageLevel.Value(), 4);
    EXPECT_EQ(p.HeroRageDurationLevel.Value(), 6);
    EXPECT_EQ(p.CurrentSkinLevel.Value(), 3);
    EXPECT_EQ(p.PercentToNextSkin.Value(), 45);
    EXPECT_TRUE(p.IsCurrentSkinAdvanced);
    EXPECT_EQ(p.LevelsPlayed, 16);
    EXPECT_EQ(p.DamageBoxBonus.Value(), 2);
    EXPECT_EQ(p.EvolutionBoxBonus.Value(), 50);
    EXPECT_EQ(p.LastDamageBoxBonus, 1);
    EXPECT_EQ(p.LastEvolutionBoxBonus, 25);
}

// A save as this build writes it, with one member changed or removed.
std::string SaveText(const std::function<void(Engine::Json&)>& change = {}) {
    Profiles::GameProfile p;
    Fill(p);
    // Going through the record and the real serializer keeps this text in step with the record's
    // members, and parsing it back gives the callback a tree it can edit by key.
    Engine::Json json = Engine::Json::parse(*SavingSystem::SerializeToBytes(GameProfileRecord::From(p)));
    // A default-constructed std::function tests false; calling it would throw
    // std::bad_function_call.
    if (change) {
        change(json);
    }
    // The text of an object starts with its brace, so the deep nesting row can insert a whole
    // member at index 1 and still have well-formed JSON.
    return json.dump();
}

} // namespace

// The keys are compared as an ordered list, so renaming, reordering or adding a stored member
// fails here even when the round trip still works.
TEST(GameSaver, StoresEveryMemberInOrderAndReadsItBack) {
    const auto dir = FreshFolder("saver");
    GameSaver saver(dir);
    EXPECT_EQ(saver.SavePath(), dir / "save.dat");
    Profiles::GameProfile p;
    Fill(p);
    saver.Save(p);
    // The comparison depends on the parsed object keeping the order of the file; a container
    // sorted by key would put Coins ahead of HasUserConsent.
    const Engine::Json stored = Engine::Json::parse(ReadBytes(dir / "save.dat"));
    std::vector<std::string> keys;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        keys.push_back(it.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"$format", "HasUserConsent", "LevelNumber", "Coins",
                                              "HeroDamageLevel", "HeroRageDurationLevel", "CurrentSkinLevel",
                                              "PercentToNextSkin", "IsCurrentSkinAdvanced", "LevelsPlayed",
                                              "DamageBoxBonus", "EvolutionBoxBonus", "LastDamageBoxBonus",
                                              "LastEvolutionBoxBonus"}));
    std::unique_ptr<Profiles::GameProfile> loaded = saver.Load();
    ASSERT_TRUE(loaded);
    ExpectFilled(*loaded);
}

// A missing file is the normal state of a first start, so it is told apart from an empty file,
// which the table below expects to give a warning.
TEST(GameSaver, MissingFileGivesNothingAndNoWarning) {
    const auto dir = FreshFolder("saver");
    Engine::ScopedLogCapture log;
    EXPECT_EQ(GameSaver(dir).Load(), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GameSaver, OldFileWithoutBoxBonusesLoadsThemAsZeroAndKeepsTheRest) {
    const auto dir = FreshFolder("saver");
    WriteBytes(dir / "save.dat", SaveText([](Engine::Json& j) {
                   // The format number stays in place, because a save without it is refused, as
                   // the NoFormatNumber row shows.
                   j.erase("DamageBoxBonus");
                   j.erase("EvolutionBoxBonus");
               }));
    std::unique_ptr<Profiles::GameProfile> loaded = GameSaver(dir).Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->DamageBoxBonus.Value(), 0);
    EXPECT_EQ(loaded->EvolutionBoxBonus.Value(), 0);
    EXPECT_EQ(loaded->LevelNumber, 17);
    EXPECT_EQ(loaded->Coins.Value(), int64_t(5'000'000'000));
    // This member is stored after the two erased ones, so it shows that reading carries on past
    // the gaps.
    EXPECT_EQ(loaded->LastEvolutionBoxBonus, 25);
}

TEST(GameSaver, MembersOfANewerGameAreIgnored) {
    const auto dir = FreshFolder("saver");
    WriteBytes(dir / "save.dat", SaveText([](Engine::Json& j) {
                   // A higher format number alone does not make a save unreadable: 7 is accepted
                   // as long as the known members are still valid.
                   j["$format"] = 7;
                   j["FavouriteColour"] = "green";
                   j["Pets"] = Engine::Json::array({1, 2});
               }));
    std::unique_ptr<Profiles::GameProfile> loaded = GameSaver(dir).Load();
    ASSERT_TRUE(loaded);
    ExpectFilled(*loaded);
}

struct DamagedSaveCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest allows there.
    const char* name;
    // A std::string keeps its own length, so bytes with the value zero do not cut the content
    // short.
    std::string bytes;
    const char* warning; // a fragment of the warning it must give
};

// GoogleTest finds this overload through the argument's namespace and prints the row by name;
// without it, the row would be shown as a dump of the struct's raw bytes.
void PrintTo(const DamagedSaveCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedSave : public ::testing::TestWithParam<DamagedSaveCase> {};

// The same saver object does the failed load and the later save, so the test also shows that a
// damaged file whose bytes were kept does not switch saving off.
TEST_P(DamagedSave, GivesNoProfileAWarningAndKeepsTheBytes) {
    const auto dir = FreshFolder("saver");
    WriteBytes(dir / "save.dat", GetParam().bytes);
    Engine::ScopedLogCapture log;
    GameSaver saver(dir);
    EXPECT_EQ(saver.Load(), nullptr);
    // The streamed lambda runs only when the check fails, and then lists what was logged instead
    // of the expected fragment.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, GetParam().warning)) << [&] {
        std::string all;
        for (const auto& line : log.Lines()) {
            all += line.text + "\n";
        }
        return all;
    }();
    // An empty file has no content to preserve, so that row demands no copy.
    if (!GetParam().bytes.empty()) {
        EXPECT_EQ(ReadBytes(dir / "save.dat.damaged"), GetParam().bytes);
    }
    // The next save replaces the damaged file with a readable one.
    Profiles::GameProfile p;
    Fill(p);
    saver.Save(p);
    std::unique_ptr<Profiles::GameProfile> loaded = saver.Load();
    ASSERT_TRUE(loaded);
    ExpectFilled(*loaded);
}

// A shift-and-xor generator with a fixed start gives the same 512 bytes on each run, so a failure
// can be repeated. The start must not be zero, since shifts and xors of zero stay zero.
std::string RandomBytes() {
    std::string bytes;
    uint32_t x = 2463534242u;
    for (int i = 0; i < 512; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes.push_back(char(x & 0xff));
    }
    return bytes;
}

// Two separate checks are covered for numbers. 99999999999 exceeds the int32_t maximum of
// 2147483647 and is reported as not fitting, while 2147483647 itself fits and is then refused by
// the field's own maximum of 1000000000. The deep nesting row shows that a member the game would
// otherwise ignore can still make the save unreadable.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedSave,
    ::testing::Values(
        DamagedSaveCase{"ZeroBytes", "", "the save file is empty"},
        DamagedSaveCase{"RandomBytes", RandomBytes(), "/: invalid JSON"},
        DamagedSaveCase{"TruncatedJson", SaveText().substr(0, 60), "/: invalid JSON"},
        DamagedSaveCase{"NotAnObject", "[1, 2, 3]", "/: not readable: expected an object"},
        DamagedSaveCase{"NoFormatNumber", SaveText([](Engine::Json& j) { j.erase("$format"); }),
                        "/$format: not readable"},
        DamagedSaveCase{"WrongTypeOfMember", SaveText([](Engine::Json& j) { j["LevelNumber"] = "17"; }),
                        "/LevelNumber: expected a whole number, found a string"},
        DamagedSaveCase{"WrongTypeOfFlag", SaveText([](Engine::Json& j) { j["HasUserConsent"] = 1; }),
                        "/HasUserConsent: expected true or false, found a number"},
        DamagedSaveCase{"HugeNumberForInt32",
                        SaveText([](Engine::Json& j) { j["LevelNumber"] = 99999999999; }),
                        "/LevelNumber: value 99999999999 does not fit this field"},
        DamagedSaveCase{"HugeNumberForInt64", SaveText([](Engine::Json& j) { j["Coins"] = 1e30; }),
                        "/Coins: value 1e+30 does not fit this field"},
        DamagedSaveCase{"LevelZero", SaveText([](Engine::Json& j) { j["LevelNumber"] = 0; }),
                        "/LevelNumber: value 0 is below the minimum 1"},
        DamagedSaveCase{"NegativeUpgradeLevel", SaveText([](Engine::Json& j) { j["HeroDamageLevel"] = -3; }),
                        "/HeroDamageLevel: value -3 is below the minimum 0"},
        DamagedSaveCase{
            "DeepNestingInAnUnknownMember",
            SaveText().insert(1, "\"Junk\": " + std::string(300'000, '[') + std::string(300'000, ']') + ", "),
            "/Junk/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0"},
        DamagedSaveCase{"UpgradeLevelAtTheEndOfInt",
                        SaveText([](Engine::Json& j) { j["HeroDamageLevel"] = 2147483647; }),
                        "/HeroDamageLevel: value 2147483647 is above the maximum 1000000"},
        DamagedSaveCase{"LevelAtTheEndOfInt",
                        SaveText([](Engine::Json& j) { j["LevelNumber"] = 2147483647; }),
                        "/LevelNumber: value 2147483647 is above the maximum 1000000000"},
        DamagedSaveCase{"CoinsAtTheEndOfInt64",
                        SaveText([](Engine::Json& j) { j["Coins"] = int64_t(9223372036854775807); }),
                        "/Coins: value 9223372036854775807 is above the maximum 1000000000000000"},
        DamagedSaveCase{"SkinPercentAtTheEndOfInt",
                        SaveText([](Engine::Json& j) { j["PercentToNextSkin"] = 2147483647; }),
                        "/PercentToNextSkin: value 2147483647 is above the maximum 1000000"},
        DamagedSaveCase{"BoxBonusAtTheEndOfInt",
                        SaveText([](Engine::Json& j) { j["LastEvolutionBoxBonus"] = 2147483647; }),
                        "/LastEvolutionBoxBonus: value 2147483647 is above the maximum 1000000"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(GameSaver, FailedWriteKeepsThePreviousSaveAndIsLogged) {
    const auto dir = FreshFolder("saver");
    GameSaver saver(dir);
    Profiles::GameProfile first;
    Fill(first);
    saver.Save(first);
    const std::string before = ReadBytes(dir / "save.dat");
    // The temporary file cannot be created when a folder sits in its place.
    std::filesystem::create_directories(dir / "save.dat.tmp");
    Profiles::GameProfile second;
    // Differs from the 17 set by Fill, so a write that got through would change the bytes compared
    // below.
    second.LevelNumber = 99;
    Engine::ScopedLogCapture log;
    // A failed write must reach the caller only as a log line; an exception escaping from Save
    // would fail the test.
    saver.Save(second);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "profile not saved, the previous save is kept"));
    EXPECT_EQ(ReadBytes(dir / "save.dat"), before);
}

TEST(GameSaver, SaveCreatesTheDataFolder) {
    // Two folder levels are missing, so creating just the last one would not be enough.
    const auto dir = FreshFolder("saver") / "not" / "yet";
    GameSaver saver(dir);
    Profiles::GameProfile p;
    saver.Save(p);
    EXPECT_TRUE(std::filesystem::exists(dir / "save.dat"));
}

TEST(SavingSystem, FileHelpersReportTheirErrors) {
    EXPECT_EQ(SavingSystem::MakePersistentFilePath("data", "save"), std::filesystem::path("data/save.dat"));
    try {
        // A bare file name has an empty parent path, which is reported as an error instead of
        // being taken as the current directory.
        SavingSystem::SaveFile("save.dat", "x");
        FAIL();
    } catch (const Engine::Error& e) {
        EXPECT_STREQ(e.what(), "Can't get directory from save.dat");
    }
    const auto missing = FreshFolder("saving") / "missing.dat";
    try {
        (void)SavingSystem::LoadFile(missing);
        FAIL();
    } catch (const Engine::Error& e) {
        EXPECT_EQ(std::string(e.what()), "File " + missing.string() + " not exist");
    }
}

namespace {
// The profile's members are numbers and flags, so a record with a text member is needed to give
// the serializer something it cannot encode.
struct TextRecord {
    std::string Text;
    template <class V> void Visit(V& v) { v("Text", Text); }
};
} // namespace

TEST(SavingSystem, SerializationFailureGivesNothingAndAWarning) {
    Engine::ScopedLogCapture log;
    // The bytes 0xff and 0xfe never occur in UTF-8. The space after the second escape also ends
    // it, since a hex escape takes in every hex digit that follows.
    EXPECT_FALSE(SavingSystem::SerializeToBytes(TextRecord{"\xff\xfe not text"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "invalid UTF-8"));
}
