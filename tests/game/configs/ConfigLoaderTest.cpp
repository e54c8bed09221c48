// Loading the configuration: every shipped version, the $extends merge, and the message each
// kind of broken file gives (naming the file that wrote the bad value).
#include "game/configs/ConfigLoader.h"

#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace Game;
using namespace Game::Configs;

namespace {

// Feeds ConfigLoader from two sources and checks the records and messages that come out. The
// shipped folder shows that the real versions load and inherit from each other; MemoryFiles
// supplies small or damaged documents, mostly built on the shipped V00 so that the damage is the
// only problem. The loader follows $extends, merges the documents while noting which one wrote
// each value, and fills a RootConfig or a VersionsConfig. Problems gather in Errors(), which the
// tests mostly compare as a whole list, so an extra, repeated or reordered message fails too.
const std::filesystem::path ShippedConfigs = std::filesystem::path(HATCHLING_DEFAULT_CONTENT_DIR) / "configs";

// Reads the raw text without following $extends, so an inherited value is not in it. A name with
// no file gives an empty string.
std::string ReadShipped(const std::string& name) {
    std::ifstream in(ShippedConfigs / (name + ".json"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Documents in memory, named cfg/<name>.json in messages.
struct MemoryFiles {
    std::map<std::string, std::string> documents;
    // The returned loader keeps a pointer to this object through the captured this, so the
    // MemoryFiles must outlive it. Documents are looked up when the loader asks for them, not
    // copied here.
    ConfigLoader Loader() {
        ConfigLoader loader(
            [this](const std::string& name, std::string&) -> std::optional<std::string> {
                // A name that is not in the map is reported as absent through nullopt, without an
                // error text; this is how the MissingBase case makes V09 unavailable.
                auto it = documents.find(name);
                if (it == documents.end()) {
                    return std::nullopt;
                }
                return it->second;
            },
            "cfg/");
        // Templates are looked up in the shipped content.
        loader.SetTemplateCheck([](const std::string& path) {
            // Template paths are relative to the content folder, which is the parent of the
            // configs folder. A document in memory can therefore name real creature templates, and
            // a misspelt one such as Eg.json is found missing.
            return std::filesystem::is_regular_file(ShippedConfigs.parent_path() / path);
        });
        return loader;
    }
};

// An override nested far deeper than any configuration, and the message it must give.
const std::string DeepOverride = R"({"$extends": "V00", "Hero": )" + std::string(50'000, '[') +
                                 std::string(50'000, ']') + "}";
// The pointer is /Hero followed by MaxJsonDepth - 1 steps of /0, one for each nested list up to
// the limit. The loop follows the constant but the "100 levels" in the text is written out, so the
// two have to be changed together.
const std::string DeepMessage = [] {
    std::string pointer = "/Hero";
    for (int i = 0; i < Engine::MaxJsonDepth - 1; ++i) {
        pointer += "/0";
    }
    return "cfg/V01.json: " + pointer + ": nested deeper than 100 levels";
}();

} // namespace

TEST(ConfigLoader, EveryShippedVersionLoadsWithoutProblems) {
    ConfigLoader loader(ShippedConfigs);
    VersionsConfig versions = loader.LoadVersions();
    // Each problem becomes its own failure, so one run shows the whole list and not just a count.
    for (const auto& error : loader.Errors()) {
        ADD_FAILURE() << error;
    }
    ASSERT_EQ(versions.Configs.size(), 8u);
    // The trace adds the version's name to any failure inside the loop, which would otherwise look
    // the same for the eight versions.
    for (const auto& [version, root] : versions.Configs) {
        SCOPED_TRACE(Engine::ToString(version));
        // This stops the test before front() is called on an empty list.
        ASSERT_FALSE(root.Levels.Levels.empty());
        EXPECT_EQ(root.Levels.Levels.front().SceneName(), "level01");
        for (const auto& level : root.Levels.Levels) {
            EXPECT_TRUE(std::filesystem::exists(ShippedConfigs.parent_path() / level.ScenePath())) << level.ScenePath();
        }
        EXPECT_EQ(root.Levels.MainScene.SceneName(), "main");
        EXPECT_FALSE(root.Keyboard.Keys.at(EInputAction::Attack).empty());
        EXPECT_FALSE(root.Keyboard.Keys.at(EInputAction::Down).empty());
        EXPECT_FALSE(root.Upgrades.EvolutionUpgrades.empty());
        EXPECT_GT(root.Upgrades.EvolutionUpgrades[0].Value, 0);
        EXPECT_EQ(root.Skins.Skins.size(), 10u);
        EXPECT_EQ(root.Camera.MainCameraPresets.size(), 5u);
        // Prices may stay equal from one upgrade to the next but must not fall. Starting at 1
        // keeps the i - 1 lookup inside the list.
        for (size_t i = 1; i < root.Upgrades.EvolutionUpgrades.size(); ++i) {
            EXPECT_GE(root.Upgrades.EvolutionUpgrades[i].Price, root.Upgrades.EvolutionUpgrades[i - 1].Price);
        }
    }
}

TEST(ConfigLoader, VersionsExtendTheBaseAndOverrideSingleFields) {
    ConfigLoader loader(ShippedConfigs);
    VersionsConfig versions = loader.LoadVersions();
    ASSERT_TRUE(loader.Errors().empty());
    // at() throws for a version that did not load, so a missing one fails the test here instead of
    // being compared as an empty record.
    const RootConfig& v00 = versions.Configs.at(EVersion::V00);
    const RootConfig& v01 = versions.Configs.at(EVersion::V01);
    const RootConfig& v03 = versions.Configs.at(EVersion::V03);
    const RootConfig& v07 = versions.Configs.at(EVersion::V07);
    // Objects merge key by key: the override changes the speeds, the jump comes from the base.
    EXPECT_GT(v01.Hero.DefaultSpeed, v00.Hero.DefaultSpeed);
    EXPECT_EQ(v01.Hero.JumpHeight, v00.Hero.JumpHeight);
    EXPECT_EQ(v01.Skins.Skins.size(), v00.Skins.Skins.size());
    // The one-pool version needs rising maxima; the falling-back version hits harder.
    for (size_t i = 1; i < v03.Skins.Skins.size(); ++i) {
        EXPECT_GT(v03.Skins.Skins[i].MaxHealthPoints, v03.Skins.Skins[i - 1].MaxHealthPoints);
    }
    // The two versions must keep different maxima for the same skin, so neither may end up with
    // the other's list.
    EXPECT_NE(v03.Skins.Skins[3].MaxHealthPoints, v07.Skins.Skins[3].MaxHealthPoints);
    EXPECT_GT(v07.Traps.DamageMultiplier, v00.Traps.DamageMultiplier);
}

// Objects are merged in depth but a list is replaced whole, so y becomes [9] and not [9, 2, 3].
// $extends steers the loading and does not reach the result.
TEST(ConfigLoader, MergeReplacesListsAndRecordsWhoWroteEachValue) {
    Engine::Json base = Engine::Json::parse(R"({"A": {"x": 1, "y": [1, 2, 3]}, "B": 2})");
    const Engine::Json over = Engine::Json::parse(R"({"$extends": "base", "A": {"y": [9]}, "C": {"z": 1}})");
    // The empty pointer stands for the whole document, which at the start comes from base alone.
    std::map<std::string, std::string> origins{{"", "base"}};
    MergeConfigJson(base, over, "over", origins);
    EXPECT_EQ(base, Engine::Json::parse(R"({"A": {"x": 1, "y": [9]}, "B": 2, "C": {"z": 1}})"));
    // Origins are noted at the highest point the override wrote. The new object C gets one entry,
    // with none for /C/z, and the untouched /A/x gets none either, which leaves it covered by the
    // root entry.
    EXPECT_EQ(origins, (std::map<std::string, std::string>{{"", "base"}, {"/A/y", "over"}, {"/C", "over"}}));
}

// One row of the table below. The members are bare pointers, so the texts must live as long as the
// tests do; literals do, and DeepOverride and DeepMessage are namespace constants for the same
// reason. The name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct BrokenConfigCase {
    const char* name;
    const char* override; // the text of cfg/V01.json, extending the shipped V00
    const char* expected; // the one message it must give
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// raw bytes of the struct. It has to stay in the same namespace as the struct.
void PrintTo(const BrokenConfigCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenConfig : public ::testing::TestWithParam<BrokenConfigCase> {};

TEST_P(BrokenConfig, GivesExactlyTheMessageNamingFileAndPointer) {
    MemoryFiles files;
    // The overrides extend V00, so it has to be present next to V01 or they would fail with a
    // missing base instead of their own fault.
    files.documents["V00"] = ReadShipped("V00");
    files.documents["V01"] = GetParam().override;
    ConfigLoader loader = files.Loader();
    RootConfig root;
    EXPECT_FALSE(loader.LoadRoot("V01", root, EVersion::V01));
    // Comparing the whole list also proves that one mistake does not set off further messages.
    EXPECT_EQ(loader.Errors(), std::vector<std::string>{GetParam().expected});
}

// List positions in a pointer count from 0, so Lava in ["Jungle", "Lava"] is at /1. Rows that
// replace the skins with a single one also set CountOnLevel to 1, because a larger count would add
// a second message. The number rows cover separate limits: 1e39 fits a double but not a float,
// whose largest value is about 3.4e38, while 1e400 is beyond a double too and is therefore quoted
// as written.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenConfig,
    ::testing::Values(
        BrokenConfigCase{"WrongType", R"({"$extends": "V00", "Hero": {"DefaultSpeed": "fast"}})",
                         "cfg/V01.json: /Hero/DefaultSpeed: expected a number, found a string"},
        BrokenConfigCase{"UnknownField", R"({"$extends": "V00", "Hero": {"DefaultSped": 9}})",
                         "cfg/V01.json: /Hero/DefaultSped: unknown field"},
        BrokenConfigCase{
            "UnknownEnumName",
            R"({"$extends": "V00", "Gameplay": {"DefaultSettingsOrder": ["Jungle", "Lava"]}})",
            "cfg/V01.json: /Gameplay/DefaultSettingsOrder/1: unknown ESettingType name 'Lava' (one "
            "of: None, Jungle, Winter, Asteroid, Apocalypse, Prairie, Bonus)"},
        BrokenConfigCase{
            "UnknownEnumKey", R"({"$extends": "V00", "Traps": {"SlowDownTrapDamage": {"Huge": 3}}})",
            "cfg/V01.json: /Traps/SlowDownTrapDamage/Huge: unknown ETrapSize name 'Huge' as key (one "
            "of: None, Small, Medium, Large)"},
        BrokenConfigCase{
            "EnumAsNumber", R"({"$extends": "V00", "Gameplay": {"DefaultSettingsOrder": [1]}})",
            "cfg/V01.json: /Gameplay/DefaultSettingsOrder/0: write the ESettingType by name, not as a "
            "number (one of: None, Jungle, Winter, Asteroid, Apocalypse, Prairie, Bonus)"},
        BrokenConfigCase{"NegativeDuration", R"({"$extends": "V00", "Timings": {"WinDelay": -1}})",
                         "cfg/V01.json: /Timings/WinDelay: value -1 is below the minimum 0"},
        BrokenConfigCase{"EmptyIndexedList", R"({"$extends": "V00", "Upgrades": {"EvolutionUpgrades": []}})",
                         "cfg/V01.json: /Upgrades/EvolutionUpgrades: must not be empty"},
        BrokenConfigCase{"MissingRequiredInReplacedList",
                         R"({"$extends": "V00", "Skins": {"CountOnLevel": 1, "Skins": [
                             {"Type": "Egg", "CommonPrefab": "prefabs/hero/Egg.json", "MaxScaleRate": 0}]}})",
                         "cfg/V01.json: /Skins/Skins/0/MaxHealthPoints: missing required field"},
        BrokenConfigCase{
            "UnknownEasing", R"({"$extends": "V00", "UI": {"VeilEase": "OutQaud"}})",
            "cfg/V01.json: /UI/VeilEase: unknown easing 'OutQaud' (Linear, or In/Out/InOut followed by "
            "Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic or Bounce)"},
        BrokenConfigCase{
            "UnknownKeyName", R"({"$extends": "V00", "Keyboard": {"Keys": {"Attack": ["Spacebar"]}}})",
            "cfg/V01.json: /Keyboard/Keys/Attack/0: unknown key name 'Spacebar' (use key names such as "
            "Left, Space, A, Return)"},
        BrokenConfigCase{"NumberTooBig", R"({"$extends": "V00", "Finishes": {"FlashingCount": 3000000000}})",
                         "cfg/V01.json: /Finishes/FlashingCount: value 3000000000 does not fit this field"},
        BrokenConfigCase{"ColourOutOfRange",
                         R"({"$extends": "V00", "Traps": {"DownWallTrapArrowColor": [1, 2, 0, 1]}})",
                         "cfg/V01.json: /Traps/DownWallTrapArrowColor/1: value 2 is above the maximum 1"},
        BrokenConfigCase{"RecordReplacedByNumber", R"({"$extends": "V00", "Hero": 5})",
                         "cfg/V01.json: /Hero: expected an object, found a number"},
        BrokenConfigCase{
            "NoLevelScenes", R"({"$extends": "V00", "Levels": {"Levels": []}})",
            "cfg/V01.json: /Levels/Levels: must hold at least one level scene unless Override is true"},
        BrokenConfigCase{"MoreSkinsPerLevelThanSkins",
                         R"({"$extends": "V00", "Skins": {"CountOnLevel": 11}})",
                         "cfg/V01.json: /Skins/CountOnLevel: value 11 is above the number of skins (10)"},
        BrokenConfigCase{"NotAnObject", "[1, 2]",
                         "cfg/V01.json: /: expected an object of configuration records"},
        BrokenConfigCase{"MissingBase", R"({"$extends": "V09"})",
                         "cfg/V01.json: /$extends: there is no configuration 'V09' to extend"},
        BrokenConfigCase{
            "BaseOutsideTheFolder", R"({"$extends": "../../secrets"})",
            "cfg/V01.json: /$extends: expected the name of another configuration file in the same "
            "folder (for example \"V00\")"},
        BrokenConfigCase{"ExtendsItself", R"({"$extends": "V01"})",
                         "cfg/V01.json: /$extends: files extend each other in a circle: V01 -> V01"},
        BrokenConfigCase{"DeepNesting", DeepOverride.c_str(), DeepMessage.c_str()},
        BrokenConfigCase{"FloatBeyondItsLargest", R"({"$extends": "V00", "Hero": {"DefaultSpeed": 1e39}})",
                         "cfg/V01.json: /Hero/DefaultSpeed: value 1e+39 does not fit this field"},
        BrokenConfigCase{"NumberBeyondDouble", R"({"$extends": "V00", "Hero": {"DefaultSpeed": 1e400}})",
                         "cfg/V01.json: /Hero/DefaultSpeed: number 1e400 is beyond the range of numbers"},
        BrokenConfigCase{"MissingCreatureTemplate",
                         R"({"$extends": "V00", "Skins": {"CountOnLevel": 1, "Skins": [
                             {"Type": "Egg", "CommonPrefab": "prefabs/hero/Eg.json", "MaxScaleRate": 0,
                              "MaxHealthPoints": 40}]}})",
                         "cfg/V01.json: /Skins/Skins/0/CommonPrefab: template 'prefabs/hero/Eg.json' not found"},
        BrokenConfigCase{"CreatureTemplateOutsideTheContent",
                         R"({"$extends": "V00", "Skins": {"CountOnLevel": 1, "Skins": [
                             {"Type": "Egg", "CommonPrefab": "prefabs/hero/Egg.json", "MaxScaleRate": 0,
                              "AdvancedPrefab": "../../../etc/passwd", "MaxHealthPoints": 40}]}})",
                         "cfg/V01.json: /Skins/Skins/0/AdvancedPrefab: template '../../../etc/passwd' not found"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ConfigLoader, InvalidJsonNamesTheFile) {
    MemoryFiles files;
    files.documents["V01"] = R"({"Hero": {)";
    ConfigLoader loader = files.Loader();
    RootConfig root;
    EXPECT_FALSE(loader.LoadRoot("V01", root));
    // The list must hold a message before element 0 is read.
    ASSERT_EQ(loader.Errors().size(), 1u);
    // Only the start is compared, because what follows is the JSON parser's own wording.
    EXPECT_TRUE(loader.Errors()[0].starts_with("cfg/V01.json: /: invalid JSON: ")) << loader.Errors()[0];
}

TEST(ConfigLoader, BadValueInTheBaseNamesTheBaseEvenWhenAnotherFileIsLoaded) {
    MemoryFiles files;
    Engine::Json base = Engine::Json::parse(ReadShipped("V00"));
    // Two faults go into the base, one of the wrong type and one missing, so the test also shows
    // that reading goes on after the first problem.
    base["Hero"]["RageSpeed"] = "very";
    base["Hero"].erase("JumpSpeed");
    files.documents["V00"] = base.dump();
    // The override touches the same Hero object without writing either broken field, so the blame
    // must be kept per field and stay with V00.
    files.documents["V01"] = R"({"$extends": "V00", "Hero": {"DefaultSpeed": 10}})";
    ConfigLoader loader = files.Loader();
    RootConfig root;
    EXPECT_FALSE(loader.LoadRoot("V01", root));
    EXPECT_EQ(loader.Errors(), (std::vector<std::string>{
                                   "cfg/V00.json: /Hero/RageSpeed: expected a number, found a string",
                                   "cfg/V00.json: /Hero/JumpSpeed: missing required field",
                               }));
}

// The message names V02, whose $extends closes the circle, while the chain is written from V01,
// the file that was asked for.
TEST(ConfigLoader, CircleThroughTwoFilesIsReportedOnce) {
    MemoryFiles files;
    files.documents["V01"] = R"({"$extends": "V02"})";
    files.documents["V02"] = R"({"$extends": "V01"})";
    ConfigLoader loader = files.Loader();
    RootConfig root;
    EXPECT_FALSE(loader.LoadRoot("V01", root));
    EXPECT_EQ(loader.Errors(),
              std::vector<std::string>{
                  "cfg/V02.json: /$extends: files extend each other in a circle: V01 -> V02 -> V01"});
}

TEST(ConfigLoader, OnePoolVersionNeedsRisingMaxima) {
    MemoryFiles files;
    Engine::Json v03 = Engine::Json::parse(ReadShipped("V03"));
    // Index 4 is the fifth skin. The one before it has 220, so 200 breaks the rising order at
    // exactly this place.
    v03["Skins"]["Skins"][4]["MaxHealthPoints"] = 200; // after 220
    files.documents["V00"] = ReadShipped("V00");
    files.documents["V03"] = v03.dump();
    ConfigLoader loader = files.Loader();
    // Only V00 and V03 exist in memory, and the single message expected below means that versions
    // without a document are passed over silently.
    VersionsConfig versions = loader.LoadVersions();
    // A broken version is left out of the result while the healthy one it was loaded with is kept.
    EXPECT_EQ(versions.Configs.count(EVersion::V03), 0u);
    EXPECT_EQ(versions.Configs.count(EVersion::V00), 1u);
    EXPECT_EQ(loader.Errors(),
              std::vector<std::string>{"cfg/V03.json: /Skins/Skins/4/MaxHealthPoints: with one "
                                       "health pool (V03) each skin needs a higher maximum than "
                                       "the one before (200 after 220)"});
}

// V01 and V02 inherit the bad delay from V00, so the same fault is met once per version but must
// be listed once. None of the three may be returned, since each would carry the negative value.
TEST(ConfigLoader, SharedBaseProblemsAreListedOnceForAllVersions) {
    MemoryFiles files;
    Engine::Json base = Engine::Json::parse(ReadShipped("V00"));
    base["Timings"]["LoseDelay"] = -2;
    files.documents["V00"] = base.dump();
    files.documents["V01"] = ReadShipped("V01");
    files.documents["V02"] = ReadShipped("V02");
    ConfigLoader loader = files.Loader();
    VersionsConfig versions = loader.LoadVersions();
    EXPECT_TRUE(versions.Configs.empty());
    EXPECT_EQ(loader.Errors(),
              std::vector<std::string>{"cfg/V00.json: /Timings/LoseDelay: value -2 is below the minimum 0"});
}
