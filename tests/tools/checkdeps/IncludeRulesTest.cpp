/*
 * Checks the include checker from its parts up to its report: rules are parsed from text, a
 * scanner pulls the includes out of source text, and the layering check applies the rules to them
 * file by file. Files are fed to the check in memory by path and content, and Finish then gives
 * the violations, the mutual folder pairs and the number of files. One shared rule text serves the
 * judging and layering tests, which also verify the rule line behind a verdict.
 */
#include "tools/checkdeps/IncludeRules.h"
#include "tools/checkdeps/IncludeScanner.h"
#include "tools/checkdeps/LayeringCheck.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace Tools::CheckDeps;

namespace {
const char* const Rules = R"(
# comment line
.: -engine/ -game/ -<SDL
engine: +engine/          # the engine sees itself
engine/platform: +<SDL
engine/frame: -engine/platform/
game: +engine/ +game/ -game/app/
game/app: +game/app/
mutual game/hero game/camera: the camera follows the hero and the hero aims it
)";

struct JudgeCase {
    const char* file;
    const char* include;
    bool allowed;
    int decidingLine; // 0: no rule spoke
};

class JudgeTest : public testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeTest, LongestPatternThenDeepestFolderDecides) {
    const auto rules = IncludeRules::Parse(Rules, "layering.rules");
    const auto& c = GetParam();
    const auto verdict = rules.Judge(c.file, c.include);
    EXPECT_EQ(verdict.allowed, c.allowed) << c.file << " -> " << c.include;
    // The rule pointer is null when nothing matched, in which case the include is allowed and the
    // line counts as 0.
    EXPECT_EQ(verdict.rule ? verdict.rule->line : 0, c.decidingLine) << c.file << " -> " << c.include;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeTest,
    testing::Values(JudgeCase{"engine/core/Log.cpp", "engine/core/Log.h", true, 4},
                    JudgeCase{"engine/core/Log.cpp", "game/profiles/GameProfile.h", false, 3},
                    JudgeCase{"engine/core/Log.cpp", "<SDL.h>", false, 3},
                    JudgeCase{"engine/platform/Window.cpp", "<SDL.h>", true, 5},
                    // a longer pattern wins over a deeper folder: engine/frame's ban beats engine's allow
                    JudgeCase{"engine/frame/FrameLoop.cpp", "engine/platform/Window.h", false, 6},
                    JudgeCase{"engine/frame/FrameLoop.cpp", "engine/time/Clock.h", true, 4},
                    JudgeCase{"game/ui/UiHelpers.h", "game/app/GameStartup.h", false, 7},
                    JudgeCase{"game/app/GameStartup.cpp", "game/app/GameStartup.h", true, 8},
                    JudgeCase{"game/ui/UiHelpers.h", "<vector>", true, 0},
                    // a folder's rules do not leak into a sibling whose name starts the same way
                    JudgeCase{"engine/platformer/X.cpp", "<SDL.h>", false, 3},
                    JudgeCase{"apps/hatchling/main.cpp", "<SDL.h>", false, 3}),
    // Names from the case's position: the default would print the pointers' bytes, which change
    // from run to run and between test discovery and the run.
    [](const auto& testCase) { return "Case" + std::to_string(testCase.index); });

TEST(IncludeRulesTest, ParseErrorsNameTheFileAndLine) {
    const struct {
        const char* text;
        // Only a part of the expected message, since the check below searches for it inside the
        // whole text.
        const char* message;
    } cases[] = {
        {"engine +engine/\n", "layering.rules:1: expected 'folder: +pattern"},
        {"\nengine: engine/\n", "layering.rules:2: 'engine/' is not a rule"},
        {"engine:\n", "layering.rules:1: no rules after the folder"},
        {"/abs: +x\n", "layering.rules:1: '/abs' is not a folder"},
        {"game/../engine: +x\n", "is not a folder"},
        {"mutual a b:\n", "layering.rules:1: an accepted pair needs its reason"},
    };
    for (const auto& c : cases) {
        try {
            IncludeRules::Parse(c.text, "layering.rules");
            // Reached only if Parse did not throw. ADD_FAILURE does not leave the loop, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(IncludeScannerTest, FindsIncludesAndSkipsComments) {
    // Covers spaces around the hash, both comment styles, and an include that follows the end of a
    // block comment on the same line. An include through a macro names no path and is skipped.
    const auto includes = ScanIncludes("#include <SDL.h>\n"
                                       "  #  include \"engine/core/Log.h\" // why\n"
                                       "// #include \"game/a.h\"\n"
                                       "/* #include \"game/b.h\"\n"
                                       "#include \"game/c.h\" */ #include \"game/d.h\"\n"
                                       "#include MACRO_HEADER\n"
                                       "#define X 1\n");
    ASSERT_EQ(includes.size(), 3u);
    // Angle brackets stay part of the name, while quotes are removed. This is what lets a rule
    // pattern such as <SDL match system headers only.
    EXPECT_EQ(includes[0].include, "<SDL.h>");
    EXPECT_EQ(includes[0].line, 1);
    EXPECT_EQ(includes[1].include, "engine/core/Log.h");
    EXPECT_EQ(includes[1].line, 2);
    EXPECT_EQ(includes[2].include, "game/d.h");
    EXPECT_EQ(includes[2].line, 5);
}

TEST(LayeringCheckTest, ReportsForbiddenIncludesWithFileLineAndRule) {
    LayeringCheck check(IncludeRules::Parse(Rules, "layering.rules"));
    check.AddFile("engine/core/Log.cpp",
                  "#include \"engine/core/Log.h\"\n\n#include \"game/profiles/GameProfile.h\"\n");
    check.AddFile("game/ui/UiHelpers.h", "#include \"engine/core/Log.h\"\n");
    const auto report = check.Finish();
    ASSERT_EQ(report.violations.size(), 1u);
    // The message quotes just the deciding pattern, although that rule line holds three.
    EXPECT_EQ(Describe(report.violations[0], "layering.rules"),
              "engine/core/Log.cpp:3: includes 'game/profiles/GameProfile.h', which the rule '.: -game/' "
              "(layering.rules:3) forbids");
    EXPECT_EQ(report.filesChecked, 2);
}

TEST(LayeringCheckTest, FolderPairsIncludingEachOtherFailUnlessAccepted) {
    LayeringCheck check(IncludeRules::Parse(Rules, "layering.rules"));
    // Hud lies one folder deeper, but is counted under game/ui, so it pairs with the include of
    // game/ui/Ui.h from game/save.
    check.AddFile("game/ui/hud/Hud.cpp", "#include \"game/save/Save.h\"\n");
    check.AddFile("game/save/Save.cpp", "#include \"engine/core/Log.h\"\n#include \"game/ui/Ui.h\"\n");
    // Hero and camera also include each other, but the mutual line of the rules accepts that pair,
    // so it is not reported.
    check.AddFile("game/hero/Hero.cpp", "#include \"game/camera/Camera.h\"\n");
    check.AddFile("game/camera/Camera.cpp", "#include \"game/hero/Hero.h\"\n");
    check.AddFile("game/level/Level.cpp", "#include \"game/save/Save.h\"\n"); // one way only
    // Pairs can only be judged once every file has been added, because the two directions come
    // from different files.
    const auto report = check.Finish();
    ASSERT_EQ(report.mutualPairs.size(), 1u);
    EXPECT_EQ(Describe(report.mutualPairs[0]),
              "game/save and game/ui include each other: game/save/Save.cpp:2 and game/ui/hud/Hud.cpp:1");
}

TEST(LayeringCheckTest, LayerFolderIsTheFirstTwoComponents) {
    EXPECT_EQ(LayerFolderOf("game/ui/hud/Hud.h"), "game/ui");
    EXPECT_EQ(LayerFolderOf("engine/core/Log.h"), "engine/core");
    // A file directly under game has no second folder, so it belongs to no layer folder, and
    // neither does the file under apps.
    EXPECT_EQ(LayerFolderOf("game/Top.h"), "");
    EXPECT_EQ(LayerFolderOf("apps/hatchling/main.cpp"), "");
}
} // namespace
