// The smaller pieces of advertising: the settings (file and --ads text), the advertisement
// card's rules, the network status, the level-load rule and the mediation test panel.
#include "AdsTestFixture.h"

#include "game/ads/AdCard.h"
#include "game/ads/LevelLoadInterstitialRule.h"
#include "game/ads/MediationTestPanel.h"
#include "game/ads/NetStatusManager.h"

#include <fstream>
#include <unistd.h>

using namespace Game::Ads;
using TestSupport::AdsFixture;
using TestSupport::FakeCardView;

// Every case starts from fresh settings with fill at 0.7, a value no case text sets, so a rejected
// text that still wrote its fill would show. Accepted cases check just that no error comes back;
// the stored values are checked once, after the loop.
TEST(AdsOverrides, ReadTheCommandLineTextWithErrorsNamingTheSetting) {
    struct Case {
        const char* text;
        const char* error; // empty: accepted
    };
    const Case cases[] = {
        {"fill=0.8,delay=1.5", ""},
        {" fill = 0.25 , delay=0, fail-display=0.1, consent=Applies ", ""},
        {"", ""},
        {"fill=1.5", "--ads: /fill: value 1.5 is above the maximum 1"},
        {"delay=soon", "--ads: /delay: expected a number, found a string"},
        {"fil=0.5", "--ads: /fil: unknown field"},
        {"fill", "--ads: 'fill' is not of the form name=value"},
        {"fill=0.5,fill=0.6", "--ads: /fill: given twice"},
        {"rewarded-seconds=2.5", "--ads: /rewarded-seconds: expected a whole number, found 2.5"},
        {"consent=Maybe", "--ads: /consent: unknown EConsentDialogState name 'Maybe'"},
    };
    for (const Case& c : cases) {
        LocalAdNetworkSettings settings;
        settings.fill = 0.7f;
        const auto errors = ApplyAdsOverrides(c.text, settings);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(errors.empty()) << c.text << ": " << (errors.empty() ? "" : errors[0]);
        } else {
            ASSERT_FALSE(errors.empty()) << c.text;
            // Searching backwards from position 0 can match only at the beginning, so this is a
            // starts-with test: the message may go on after the expected text.
            EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
            // For "fill=0.5,fill=0.6" this means that the first value, valid by itself, is not
            // kept either.
            EXPECT_FLOAT_EQ(settings.fill, 0.7f) << "nothing applied from a bad text: " << c.text;
        }
    }
    LocalAdNetworkSettings settings;
    ASSERT_TRUE(ApplyAdsOverrides("fill=0.25,delay=3,fail-display=0.1,consent=Applies", settings).empty());
    EXPECT_FLOAT_EQ(settings.fill, 0.25f);
    EXPECT_FLOAT_EQ(settings.delay, 3.f);
    EXPECT_FLOAT_EQ(settings.failDisplay, 0.1f);
    EXPECT_EQ(settings.consent, EConsentDialogState::Applies);
}

TEST(AdsSettingsFile, BadUnitIdIsNamedWithoutItsValueAndNothingIsApplied) {
    AdsSettings settings;
    // The 0.9 is a mark that the failed load must leave standing.
    settings.network.fill = 0.9f;
    // The directory macro must be a string literal, because the path is formed by joining adjacent
    // literals at compile time.
    const auto errors = LoadAdsSettings(HATCHLING_TEST_DATA_DIR "/ads-bad-unit.json", settings);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(
        errors[0].find("ads-bad-unit.json: /deployment/InterstitialAdUnitId: must be 16 hexadecimal digits"),
        std::string::npos)
        << errors[0];
    // This can catch a leaked value only while the bad id in the data file contains this word, so
    // change the two together.
    EXPECT_EQ(errors[0].find("SECRET"), std::string::npos);
    EXPECT_FLOAT_EQ(settings.network.fill, 0.9f);

    // A file that cannot be found is reported like a bad one, as a single error carrying the file
    // name.
    const auto missing = LoadAdsSettings(HATCHLING_TEST_DATA_DIR "/no-such-file.json", settings);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("no-such-file.json"), std::string::npos);
}

TEST(AdsSettingsFile, TheShippedSettingsAreValid) {
    AdsSettings settings;
    const auto errors = LoadAdsSettings(HATCHLING_DEFAULT_CONTENT_DIR "/ads/ads-settings.json", settings);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
    EXPECT_TRUE(IsWellFormedAdUnitId(settings.deployment.RewardedAdUnitId));
}

TEST(AdCardRules, InterstitialClosesAfterItsCountdownRewardedPaysOnlyAtTheEnd) {
    // Both formats run the same three-second card. After two ticks one second is left: the
    // interstitial ignores the click and needs the third tick, while the rewarded card closes at
    // once and forfeits its reward.
    for (EAdFormat format : {EAdFormat::Interstitial, EAdFormat::Rewarded}) {
        FakeCardView view;
        int rewards = 0;
        int closed = 0;
        // The callbacks capture the counters by reference, so the counters and the view are
        // declared before the card and outlive it.
        AdCard card({format, "p", false, 3}, &view, {[&] { ++rewards; }, [&] { ++closed; }, {}});
        EXPECT_TRUE(view.shown);
        // A rewarded card can be closed from the start, at the price of the reward; an
        // interstitial starts locked.
        EXPECT_EQ(view.closeEnabled, format == EAdFormat::Rewarded);
        card.TickSecond();
        card.TickSecond();
        view.close.Fire(); // one second left
        if (format == EAdFormat::Interstitial) {
            EXPECT_EQ(closed, 0) << "an interstitial cannot be closed before its countdown ends";
            card.TickSecond();
            EXPECT_TRUE(view.closeEnabled);
            view.close.Fire();
        }
        // The interstitial has had two clicks by now and the rewarded card one, yet both must
        // report closing exactly once.
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(rewards, 0);
        EXPECT_FALSE(view.shown);
        // The 3 is shown on construction, before any tick, and each tick adds the next number. The
        // rewarded list stops at 1 because the card was closed there.
        const std::vector<int> expectedSeconds =
            format == EAdFormat::Interstitial ? std::vector<int>{3, 2, 1, 0} : std::vector<int>{3, 2, 1};
        EXPECT_EQ(view.secondsShown, expectedSeconds);
    }
}

TEST(AdCardRules, WithoutAViewTheCardClosesItselfAtTheEndOfItsCountdown) {
    int rewards = 0;
    int closed = 0;
    // With no view there is nobody to click close, so the end of the countdown has to do both
    // jobs. From 2 seconds, the first tick leaves 1 and changes nothing; the second reaches 0,
    // pays the reward and closes.
    AdCard card({EAdFormat::Rewarded, "p", true, 2}, nullptr, {[&] { ++rewards; }, [&] { ++closed; }, {}});
    card.TickSecond();
    EXPECT_EQ(closed, 0);
    card.TickSecond();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closed, 1);
    // A tick that arrives after the card has closed must not pay a second time.
    card.TickSecond();
    EXPECT_EQ(rewards, 1);
}

namespace {
// The empty subclass gives these tests a suite name of their own while using the shared fixture
// unchanged.
class NetStatus : public AdsFixture {};
} // namespace

TEST_F(NetStatus, PublishesReachabilityAndRewardedReadinessAfterEachPeriod) {
    // Build has to come before Advance, which calls into the ads manager that Build creates.
    Build();
    NetCheckTimings timings{2.f};
    NetStatusManager manager(timings, reachability, timers);
    manager.Initialize();
    std::vector<bool> published;
    auto subscription = manager.NetworkStatus().SubscribeToChanges([&](bool v) { published.push_back(v); });
    // The period is 2 seconds, so 1.9 stops just short of the first check and the next 0.2 carries
    // the clock past it, to 2.1.
    Advance(1.9);
    EXPECT_FALSE(manager.NetworkStatus().Value()); // nothing before the first period
    Advance(0.2);
    EXPECT_TRUE(manager.NetworkStatus().Value()); // a rewarded advertisement loaded by now
    reachability.reachable = false;
    // The clock now stands at 4.1, past the second check at 4.0. The lost connection is noticed at
    // that check.
    Advance(2.0);
    EXPECT_FALSE(manager.NetworkStatus().Value());
    manager.Dispose();
    // Two more periods pass with the network back; a manager still running after Dispose would
    // publish true again.
    reachability.reachable = true;
    Advance(4.0);
    // Subscribing does not replay the current value: the initial false is absent, and so is
    // anything from after Dispose.
    EXPECT_EQ(published, (std::vector<bool>{true, false}));
}

TEST(LevelLoadInterstitial, NeverOnTheFirstLevelOfARunNorBeforeTheFirstAdvertisementLevel) {
    struct Case {
        bool firstSessionLevel;
        int levelsPlayed, firstAdsLevel;
        bool expected;
    };
    // The first level of a session is refused even with 10 levels played. Otherwise the limit is
    // inclusive: with the first advertisement level at 2, one level played gives false and two
    // give true.
    const Case cases[] = {
        {true, 10, 2, false}, {false, 0, 2, false}, {false, 1, 2, false}, {false, 2, 2, true},
        {false, 5, 6, false}, {false, 0, 1, false}, {false, 1, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShouldRequestLevelLoadInterstitial(c.firstSessionLevel, c.levelsPlayed, c.firstAdsLevel),
                  c.expected)
            << c.firstSessionLevel << " " << c.levelsPlayed << " " << c.firstAdsLevel;
    }
}

namespace {
class TestPanel : public AdsFixture {};
} // namespace

TEST_F(TestPanel, ShowsUnitsWithMaskedIdsAndForcesFailures) {
    Build();
    MediationTestPanel panel(*sdk, deployment);
    // The panel must already exist here, because this request to the SDK is what opens it.
    sdk->ShowMediationDebugger();
    EXPECT_TRUE(panel.IsOpen());
    // One second is longer than the fixture's half-second load delay, so the interstitial has had
    // time to become ready.
    Advance(1.0);
    std::string all;
    for (const auto& row : panel.Rows()) {
        all += row.label + "=" + row.value + "\n";
    }
    // The id 0123456789abcdef may appear by its last four digits alone. Joining the rows into one
    // text lets the next two checks search labels and values together for the full id and the key.
    EXPECT_NE(all.find("Interstitial ****cdef=Ready"), std::string::npos) << all;
    EXPECT_EQ(all.find(deployment.InterstitialAdUnitId), std::string::npos);
    EXPECT_EQ(all.find(deployment.SdkKey), std::string::npos);

    panel.SetForceFailDisplay(true);
    int displayFailures = 0;
    auto sub = sdk->Callbacks(EAdFormat::Interstitial)
                   .DisplayFailed.Subscribe([&](const std::string&, EAdErrorCode code) {
                       ++displayFailures;
                       EXPECT_EQ(code, EAdErrorCode::DisplayFailed);
                   });
    panel.ShowNow(EAdFormat::Interstitial);
    Advance(0.1);
    EXPECT_EQ(displayFailures, 1);
    panel.SetForceFailDisplay(false);
    // Switching the forced failure off must bring the SDK's own setting back to 0, or later
    // advertisements would go on failing.
    EXPECT_FLOAT_EQ(sdk->Settings().failDisplay, 0.f);
}
