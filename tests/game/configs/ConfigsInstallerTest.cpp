// The configs installer: choosing the version's set, binding its records, the debugger flag as its
// own type, and refusing to install a missing version or a broken configuration.
#include "game/configs/ConfigsInstaller.h"

#include "engine/core/Error.h"
#include "game/configs/ConfigLoader.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Game;
using namespace Game::Configs;

namespace {

// Checks how ConfigsInstaller gets a configuration set and binds it into an Engine::Scope. The
// installer is given either a ready VersionsConfig, as built by OnlyV00, or a content folder, in
// which case Load has to run before InstallBindings. InstallBindings then picks the chosen version
// and binds its records by type, which the tests read back through Resolve or TryResolve. Missing
// versions and load errors must surface as Engine::Error.
const std::filesystem::path ShippedContent(HATCHLING_DEFAULT_CONTENT_DIR);

using TestInstaller = ConfigsInstaller;

// Loads the shipped V00 straight through ConfigLoader, giving tests a set in which any other
// version is missing.
VersionsConfig OnlyV00() {
    ConfigLoader loader(ShippedContent / "configs");
    RootConfig root;
    EXPECT_TRUE(loader.LoadRoot("V00", root, EVersion::V00));
    VersionsConfig versions;
    versions.Configs.emplace(EVersion::V00, root);
    return versions;
}

} // namespace

TEST(ConfigsInstaller, MissingVersionStopsWithItsName) {
    TestInstaller installer(OnlyV00(), EVersion::V07);
    Engine::Scope scope("app");
    try {
        installer.InstallBindings(scope);
        // Reached only if nothing was thrown; without it the test would pass when the installer
        // accepts the missing version.
        FAIL() << "installed a missing version";
    } catch (const Engine::Error& e) {
        EXPECT_STREQ(e.what(), "Missing config of version V07!");
    }
    // TryResolve gives null for an unbound type, so this shows that the version is looked up
    // before the first binding is made.
    EXPECT_EQ(scope.TryResolve<EVersion>(), nullptr) << "nothing is bound after the failure";
}

TEST(ConfigsInstaller, BindsTheSelectedVersionAndEveryRecord) {
    TestInstaller installer(ShippedContent, EVersion::V03, true);
    // An installer made from a folder has no versions until Load has read them, and an empty list
    // of messages means success.
    ASSERT_TRUE(installer.Load().empty());
    Engine::Scope scope("app");
    installer.InstallBindings(scope);
    EXPECT_EQ(scope.Resolve<EVersion>(), EVersion::V03);
    const RootConfig& expected = installer.Versions().Configs.at(EVersion::V03);
    EXPECT_EQ(scope.Resolve<SkinsConfig>().Skins[3].MaxHealthPoints, expected.Skins.Skins[3].MaxHealthPoints);
    EXPECT_EQ(scope.Resolve<HeroConfig>().DefaultSpeed, expected.Hero.DefaultSpeed);
    EXPECT_EQ(scope.Resolve<UpgradesConfig>().EvolutionUpgrades, expected.Upgrades.EvolutionUpgrades);
    EXPECT_EQ(scope.Resolve<LevelsConfig>().Levels.size(), expected.Levels.Levels.size());
    // For the remaining records only the presence of a binding is checked; values were compared
    // above.
    EXPECT_NE(scope.TryResolve<TimingsConfig>(), nullptr);
    EXPECT_NE(scope.TryResolve<UIConfig>(), nullptr);
    EXPECT_NE(scope.TryResolve<AudioConfig>(), nullptr);
    EXPECT_NE(scope.TryResolve<EditorConfig>(), nullptr);
    EXPECT_NE(scope.TryResolve<PrefabsConfig>(), nullptr);
    EXPECT_NE(scope.TryResolve<InputConfig>(), nullptr);
    EXPECT_NE(scope.TryResolve<KeyboardConfig>(), nullptr);
    EXPECT_NE(scope.TryResolve<GameplayConfig>(), nullptr);
    EXPECT_NE(scope.TryResolve<EnemyConfig>(), nullptr);
    EXPECT_NE(scope.TryResolve<TrapsConfig>(), nullptr);
    EXPECT_NE(scope.TryResolve<CameraConfig>(), nullptr);
    EXPECT_NE(scope.TryResolve<ConsumablesConfig>(), nullptr);
    EXPECT_NE(scope.TryResolve<FinishesConfig>(), nullptr);
    EXPECT_NE(scope.TryResolve<AnimationConfig>(), nullptr);
    EXPECT_NE(scope.TryResolve<BoxRewardsConfig>(), nullptr);
}

TEST(ConfigsInstaller, MediationDebuggerFlagIsBoundAsItsOwnType) {
    // The off case matters as well: a false flag must still be bound, not left out.
    for (const bool on : {true, false}) {
        TestInstaller installer(OnlyV00(), EVersion::V00, on);
        Engine::Scope scope("app");
        installer.InstallBindings(scope);
        const auto* flag = scope.TryResolve<MediationDebuggerFlag>();
        ASSERT_NE(flag, nullptr) << "flag " << on;
        EXPECT_EQ(flag->Value, on);
        EXPECT_EQ(scope.TryResolve<bool>(), nullptr) << "a plain bool is not what is bound";
    }
}

TEST(ConfigsInstaller, BrokenConfigurationIsReportedAndNotInstalled) {
    const auto content = std::filesystem::temp_directory_path() / "hatchling_configs_installer_test";
    // The folder has a fixed name, so leftovers of an interrupted run are cleared first; copy_file
    // would throw on an existing V00.json.
    std::filesystem::remove_all(content);
    std::filesystem::create_directories(content / "configs");
    std::filesystem::copy_file(ShippedContent / "configs" / "V00.json", content / "configs" / "V00.json");
    // The creature templates the configuration names are checked too.
    std::filesystem::create_directories(content / "prefabs");
    std::filesystem::copy(ShippedContent / "prefabs" / "hero", content / "prefabs" / "hero",
                          std::filesystem::copy_options::recursive);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load reads it.
    std::ofstream(content / "configs" / "V01.json")
        << R"({"$extends": "V00", "Hero": {"DefaultSpeed": true}})";
    // V00 is selected although the fault is in V01: a broken version blocks the installation even
    // when it is not the one chosen.
    TestInstaller installer(content, EVersion::V00);
    const std::string file = (content / "configs" / "V01.json").string();
    EXPECT_EQ(installer.Load(),
              std::vector<std::string>{file + ": /Hero/DefaultSpeed: expected a number, found a boolean"});
    Engine::Scope scope("app");
    try {
        installer.InstallBindings(scope);
        FAIL() << "installed a broken configuration";
    } catch (const Engine::Error& e) {
        // The exception may wrap the message in other text, so only the file and pointer are
        // searched for.
        EXPECT_NE(std::string(e.what()).find(file + ": /Hero/DefaultSpeed:"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(content);
}

// Copying a record takes its values but not its subscribers. The copy's Update leaves the count at
// 0, while the original still reaches its listener and raises it to 1.
TEST(ConfigsInstaller, RecordsAreCopiedWithoutListeners) {
    AnimationConfig original;
    original.RunAnimSpeed[ESkin::Egg] = 1.5f;
    int fired = 0;
    Engine::Subscription s = original.UpdateSpeeds.Subscribe([&] { ++fired; });
    AnimationConfig copy = original;
    copy.Update();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(copy.RunAnimSpeed.at(ESkin::Egg), 1.5f);
    original.Update();
    EXPECT_EQ(fired, 1);
}
