// The web-address filter and opener, and the haptics switch without a device.
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

using namespace Engine;

// Runs a table of addresses through both the filter and the opener, which must agree: an allowed
// address reaches the callback, a refused one leaves a warning instead. The haptics test then
// compares the counts of requested and delivered pulses, with the switch off and on.
TEST(UrlOpener, OpensOnlyHttpAndHttpsAddresses) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c#d", true},
        {"https://example.org:8443/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"mailto:someone@example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@evil.example/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n", false},
        {"", false},
        {"example.org", false},
        {"market://details?id=1", false},
    };
    std::vector<std::string> opened;
    UrlOpener opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const auto& c : cases) {
        // A new capture per address, so a warning from an earlier row cannot satisfy this one.
        ScopedLogCapture log;
        EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
        EXPECT_EQ(opener.Open(c.url), c.allowed) << c.url;
        EXPECT_EQ(log.Contains(LogLevel::Warning, "refused"), !c.allowed) << c.url;
    }
    // Four rows of the table are allowed; a refused address that still reached the callback would
    // raise the count.
    EXPECT_EQ(opened.size(), 4u);
}

TEST(Haptics, TheSwitchHoldsPulsesAndAMissingDeviceIsLoggedOnce) {
    // Lowered to Debug so the message about the missing device is not filtered out. The level
    // outlives the test, hence the reset at the end.
    Log::SetMinimumLevel(LogLevel::Debug);
    Haptics haptics;
    haptics.SetEnabled(false);
    EXPECT_FALSE(haptics.LightPulse());
    // A pulse asked for while the switch is off is dropped before it is counted. The two pulses
    // after switching on are counted even if no device takes them.
    EXPECT_EQ(haptics.RequestedCount(), 0);
    haptics.SetEnabled(true);
    ScopedLogCapture log;
    const bool first = haptics.LightPulse();
    haptics.LightPulse();
    EXPECT_EQ(haptics.RequestedCount(), 2);
    if (!first) { // the usual case on test machines
        EXPECT_EQ(haptics.DeliveredCount(), 0);
        size_t mentions = 0;
        for (const auto& line : log.Lines()) {
            // The comparison adds 0 or 1 per line; two failed pulses must add up to a single
            // mention.
            mentions += line.text.find("no rumble device") != std::string::npos;
        }
        EXPECT_EQ(mentions, 1u);
    }
    Log::SetMinimumLevel(LogLevel::Info);
}
