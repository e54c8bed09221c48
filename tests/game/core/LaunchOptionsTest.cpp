// Command-line flags: values are parsed and every bad one is refused with its name.
#include "game/core/LaunchOptions.h"

#include <gtest/gtest.h>

using Game::Core::ParseLaunchOptions;

// Feeds argument lists to the parser and checks both outcomes: a filled set of options, or an
// empty result with the reason in the error string. Values follow their flag as separate
// arguments, and one text such as 400x800 carries both window sizes. The second test runs a table
// of bad inputs, where each expected message begins with the flag at fault.
TEST(LaunchOptions, ParsesTheFlagsOfAHeadlessRun) {
    std::string error;
    auto o = ParseLaunchOptions({"--headless", "--frames", "120", "--level", "4", "--data-dir", "d",
                                 "--config-version", "V07", "--size", "400x800", "--seed", "99"},
                                error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->level, 4);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->configVersion, Game::EVersion::V07);
    EXPECT_EQ(o->windowWidth, 400);
    EXPECT_EQ(o->seed, 99u);
}

TEST(LaunchOptions, RefusesBadValuesNamingTheFlag) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The two large levels fail for different reasons. 2147483647 still fits a 32-bit int, so it
    // is read and then stopped by the cap of 1000000000; 2147483648 is one too many for that type
    // and is reported as no whole number.
    const Case cases[] = {
        {{"--frames"}, "--frames: missing value"},
        {{"--frames", "ten"}, "--frames: 'ten' is not a whole number of at least 1"},
        {{"--level", "0"}, "--level: '0' is not a whole number of at least 1"},
        {{"--level", "2147483647"}, "--level: '2147483647' is above the highest level 1000000000"},
        {{"--level", "2147483648"}, "--level: '2147483648' is not a whole number of at least 1"},
        {{"--config-version", "V9"}, "--config-version: unknown version 'V9'"},
        {{"--size", "big"}, "--size: 'big' is not WIDTHxHEIGHT"},
        {{"--fly"}, "--fly: unknown option"},
        {{"--analytics-endpoint", "ftp://x"},
         "--analytics-endpoint: 'ftp://x' is not an http:// or https:// address"},
        {{"--remote-config", "file:///etc/passwd"},
         "--remote-config: 'file:///etc/passwd' is neither an http:// or https:// address nor a file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseLaunchOptions(c.args, error));
        // Searching backwards from position 0 can only match at the start, so a message may go on
        // after the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
