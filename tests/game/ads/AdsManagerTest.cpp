// The advertisement rules as the player meets them: the interstitial gap on real time, the
// pause and the time scale given back, rewarded rewards paid once and only when watched, the
// stored action, the reports and their level fields, the reload back-off, consent and revenue.
#include "AdsTestFixture.h"

#include <cmath>

using namespace Game::Ads;
using TestSupport::AdsFixture;
using TestSupport::FakeCardView;
using TestSupport::RecordedEvent;

namespace {
class Ads : public AdsFixture {};
} // namespace

// Each round asks at 10, 19.5 and 21 s of real time, and only the last request opens a card. By
// then the scaled clock has moved just 5.25 s at scale 0.25 and not at all at 0, so a gap measured
// on scaled time would fail here.
TEST_F(Ads, InterstitialGapRunsOnRealTimeWhateverTheTimeScale) {
    for (float scale : {1.f, 0.25f, 0.f}) {
        recorder.events.clear();
        Build();
        time.SetTimeScale(scale);
        Advance(10.0);
        // A refused request must not restart the gap: if this one did, only 11 s would have passed
        // by the third.
        RequestInterstitial();
        Advance(9.5);
        RequestInterstitial();
        EXPECT_EQ(sdk->CurrentCard(), nullptr) << scale;
        EXPECT_TRUE(recorder.events.empty()) << "a closed gap reports nothing; scale " << scale;

        Advance(1.5); // 21 s of real time since start
        RequestInterstitial();
        ASSERT_NE(sdk->CurrentCard(), nullptr) << scale;
        EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"video_ads_available", "video_ads_started"}));
        Advance(3.0); // the card closes itself
        // Assigning a fresh Time into the same object resets the clock and the scale while
        // references to it stay valid.
        time = Engine::Time();
        ads.reset(); // the next round builds a new manager, as a new run would
        mediator.reset();
        sdk.reset();
    }
}

TEST_F(Ads, TimeScaleBeforeTheAdvertisementIsRestored) {
    Build();
    Advance(21.0);
    time.SetTimeScale(0.4f); // a slow-down is running
    RequestInterstitial();
    EXPECT_EQ(time.TimeScale(), 0.f);
    EXPECT_TRUE(ads->IsShowing.Value());
    Advance(2.5);
    EXPECT_EQ(sdk->CurrentCard(), nullptr);
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.4f);
    EXPECT_FALSE(ads->IsShowing.Value());

    int rewards = 0;
    // Rewarded requests do not wait for the gap, so this one opens right after the interstitial.
    // It must save 0.4 again and not a 0 left from the first pause.
    RequestRewarded([&] { ++rewards; });
    EXPECT_EQ(time.TimeScale(), 0.f);
    Advance(3.5);
    EXPECT_EQ(rewards, 1);
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.4f);
}

// The interstitial is asked for second, yet the last video_ads_started must still name the
// rewarded placement, so a later one from the interstitial would fail the test.
TEST_F(Ads, DisplayFailureLeavesTheTimeScaleAndReportsTheRewardedFailure) {
    network.failDisplay = 1.f;
    Build();
    Advance(21.0);
    time.SetTimeScale(0.4f);
    int rewards = 0;
    RequestRewarded([&] { ++rewards; }, "watch_box_ads");
    RequestInterstitial();
    Advance(1.0);
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.4f);
    EXPECT_FALSE(ads->IsShowing.Value());
    EXPECT_EQ(rewards, 0);
    const RecordedEvent* started = LastNamed("video_ads_started");
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(Text(*started, "ad_type"), "rewarded");
    EXPECT_EQ(Text(*started, "placement"), "watch_box_ads");
    EXPECT_EQ(Text(*started, "result"), "failed_display");
}

TEST_F(Ads, RewardedPaysOnceOnlyWhenWatchedToTheEnd) {
    FakeCardView view;
    Build();
    sdk->SetCardView(&view);
    Advance(1.0);

    int rewards = 0;
    RequestRewarded([&] { ++rewards; });
    Advance(2.0);
    view.close.Fire(); // closed before the countdown ended
    // Gives the rewarded unit time to load again before the next request.
    Advance(1.0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(LastNamed("video_ads_watch"), nullptr);

    // Holds the number of events at the moment the reward ran. Exactly one more at the end, the
    // watch report, proves the order; had the report come first, the two counts would be equal.
    size_t eventsAtReward = 0;
    RequestRewarded([&] {
        ++rewards;
        eventsAtReward = recorder.events.size();
    });
    Advance(3.5);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(view.rewardEarned);
    // The reward runs before its report.
    EXPECT_EQ(recorder.events.size(), eventsAtReward + 1);
    EXPECT_EQ(recorder.events.back().name, "video_ads_watch");
    // The service repeats its reward callback: nothing more is paid.
    sdk->Callbacks(EAdFormat::Rewarded).RewardReceived.Fire(deployment.RewardedAdUnitId);
    view.close.Fire();
    Advance(0.1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(time.TimeScale(), 1.f);
}

// With a fill of 0 no load succeeds. A rewarded request then reports not_available, where an
// interstitial reports failed, and the further 5 s show that the action is not paid later either.
TEST_F(Ads, NoRewardedReadyReportsNotAvailableAndNeverPays) {
    network.fill = 0.f;
    Build();
    Advance(3.0);
    int rewards = 0;
    RequestRewarded([&] { ++rewards; }, "claim_damage");
    Advance(5.0);
    EXPECT_EQ(rewards, 0);
    const RecordedEvent* available = LastNamed("video_ads_available");
    ASSERT_NE(available, nullptr);
    EXPECT_EQ(Text(*available, "result"), "not_available");
    EXPECT_EQ(Text(*available, "placement"), "claim_damage");
}

// The reward is paid by 24.5 s. At 29.5 s a gap counted from the start would be open, so the
// refusal proves the restart; at 45.5 s at least 21 s have passed since the reward.
TEST_F(Ads, RewardRestartsTheGap) {
    Build();
    Advance(21.0);
    RequestRewarded([] {});
    Advance(3.5); // watched and closed itself
    Advance(5.0);
    RequestInterstitial();
    EXPECT_EQ(sdk->CurrentCard(), nullptr);
    Advance(16.0);
    RequestInterstitial();
    EXPECT_NE(sdk->CurrentCard(), nullptr);
}

// The interstitial here is watched to its end while a rewarded action is still stored, and that
// end must not pay it. It can open at 21.1 s because a rewarded card closed early does not restart
// the gap.
TEST_F(Ads, FailedRewardedRequestReplacesTheStoredAction) {
    FakeCardView view;
    Build();
    sdk->SetCardView(&view);
    Advance(21.0);
    int rewards = 0;
    RequestRewarded([&] { ++rewards; });
    view.close.Fire();                   // early: the rewarded unit reloads now
    RequestRewarded([&] { ++rewards; }); // nothing ready: stored anyway
    Advance(0.1);
    RequestInterstitial();
    ASSERT_NE(sdk->CurrentCard(), nullptr);
    Advance(2.5);
    view.close.Fire();
    EXPECT_EQ(rewards, 0);
    const RecordedEvent* watched = LastNamed("video_ads_watch");
    ASSERT_NE(watched, nullptr);
    EXPECT_EQ(Text(*watched, "ad_type"), "interstitial");
}

TEST_F(Ads, WatchReportCarriesTheLevelOfTheProfile) {
    profile.profile.LevelNumber = 23;
    Build();
    Advance(21.0);
    RequestInterstitial();
    Advance(2.5);
    const RecordedEvent* watched = LastNamed("video_ads_watch");
    ASSERT_NE(watched, nullptr);
    EXPECT_EQ(watched->Keys(),
              (std::vector<std::string>{"ad_type", "placement", "result", "connection", "level_number",
                                        "level_name", "level_count", "level_random"}));
    EXPECT_EQ(Text(*watched, "placement"), "level_load");
    EXPECT_EQ(Text(*watched, "result"), "watched");
    // Level 23 of the profile goes out as number 2 and name level_2, while level_count keeps the
    // raw 23, so mixing up the two fields fails.
    EXPECT_EQ(Number(*watched, "level_number"), 2);
    EXPECT_EQ(Text(*watched, "level_name"), "level_2");
    EXPECT_EQ(Number(*watched, "level_count"), 23);
}

// The delay starts at 2 s and doubles with each failure: the sixth waits 64 s, and the seventh
// waits 64 again, not 128.
TEST_F(Ads, LoadFailuresRetryWithDoublingDelaysUpToSixtyFourSeconds) {
    network.fill = 0.f;
    network.delay = 0.f;
    Build();
    auto loads = [&] {
        for (const AdUnitState& unit : sdk->Units()) {
            if (unit.format == EAdFormat::Interstitial) {
                return unit.loads;
            }
        }
        return 0;
    };
    std::vector<double> loadTimes;
    const float frame = 0.01f;
    int seen = 0;
    // Eight loads span seven delays, 190 s in all; the 300 s limit ends the loop should the
    // retries stop. Loads are looked at once per frame, so each time is exact to about 0.01 s.
    while (loadTimes.size() < 8 && time.UnscaledTimeSinceStart() < 300.0) {
        Advance(frame, frame);
        if (loads() > seen) {
            seen = loads();
            loadTimes.push_back(time.UnscaledTimeSinceStart());
        }
    }
    ASSERT_EQ(loadTimes.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i) {
        // A failed load of the local network takes one timer pass; a frame either way.
        EXPECT_NEAR(loadTimes[i + 1] - loadTimes[i], expected[i], 3 * frame) << "after failure " << i + 1;
    }
    // Seven and not eight: the loop stops in the frame that shows the eighth load, before its
    // failure is counted.
    EXPECT_EQ(mediator->InterstitialRetryAttempt(), 7);
}

TEST_F(Ads, FailedInterstitialLoadIsReportedAsAnInterstitialLoadFailure) {
    network.fill = 0.f;
    Build();
    Advance(21.0);
    RequestInterstitial(); // nothing ready: "failed"; remembers the placement
    EXPECT_EQ(Text(*LastNamed("video_ads_available"), "result"), "failed");
    recorder.events.clear();
    // 70 s is longer than the largest retry delay of 64 s, so a retry falls inside it whatever
    // step the back-off has reached.
    Advance(70.0);
    bool sawInterstitialFailure = false;
    for (const RecordedEvent& e : recorder.events) {
        if (e.name == "video_ads_started" && Text(e, "ad_type") == "interstitial") {
            sawInterstitialFailure = true;
            EXPECT_EQ(Text(e, "result"), "failed_load");
            EXPECT_EQ(Text(e, "placement"), "level_load");
            EXPECT_EQ(e.Find("level_number"), nullptr);
            EXPECT_EQ(Text(e, "level_random"), "False");
        }
    }
    EXPECT_TRUE(sawInterstitialFailure);
}

TEST_F(Ads, WithoutConsentOnlyNonPersonalisedAdvertisementsAndLowerRevenue) {
    for (bool consent : {false, true}) {
        profile.profile.HasUserConsent = consent;
        revenue.revenues.clear();
        Build();
        Advance(21.0);
        RequestInterstitial();
        ASSERT_NE(sdk->CurrentCard(), nullptr);
        EXPECT_EQ(sdk->CurrentCard()->Info().personalised, consent);
        // Revenue is reported once per show and as the card opens, before its countdown has run.
        ASSERT_EQ(revenue.revenues.size(), 1u);
        const auto& paid = revenue.revenues[0];
        EXPECT_EQ(paid.adFormat, "interstitial");
        EXPECT_EQ(paid.personalised, consent);
        const double factor = consent ? 1.0 : network.nonPersonalisedFactor;
        // An eCPM is the price of a thousand shows, hence the division: 5 would give 0.005 for one
        // show, before the factor applied without consent. The small margin absorbs rounding.
        EXPECT_GE(paid.value, network.interstitialEcpmMin * factor / 1000.0 - 1e-6);
        EXPECT_LE(paid.value, network.interstitialEcpmMax * factor / 1000.0 + 1e-6);
        Advance(2.5);
        time = Engine::Time();
        ads.reset();
        mediator.reset();
        sdk.reset();
    }
}

TEST_F(Ads, ConsentWindowOpensWhereThePlatformShowsItAndConsentApplies) {
    struct Case {
        bool platformShows;
        EConsentDialogState state;
        bool hasConsent;
        int opened, closed;
    };
    // The window opens only when the platform shows it, consent applies and none has been given.
    // With consent given or not needed, closed is signalled instead; where the platform shows no
    // window, neither happens.
    const Case cases[] = {
        {true, EConsentDialogState::Applies, false, 1, 0},
        {true, EConsentDialogState::Applies, true, 0, 1},
        {true, EConsentDialogState::DoesNotApply, false, 0, 1},
        {false, EConsentDialogState::Applies, false, 0, 0},
    };
    for (const Case& c : cases) {
        consentWindow = {};
        network.consent = c.state;
        profile.profile.HasUserConsent = c.hasConsent;
        time = Engine::Time();
        // Set before Build, so that 0.4 is the running scale when the window may open.
        time.SetTimeScale(0.4f);
        Build(c.platformShows);
        Advance(0.2);
        EXPECT_EQ(consentWindow.opened, c.opened);
        EXPECT_EQ(consentWindow.closed, c.closed);
        if (c.opened) {
            EXPECT_EQ(time.TimeScale(), 0.f);
            // The window is handed the scale from before the pause, while time itself stays at 0.
            EXPECT_FLOAT_EQ(consentWindow.restoreScale, 0.4f);
        } else {
            EXPECT_FLOAT_EQ(time.TimeScale(), 0.4f);
        }
        ads.reset();
        mediator.reset();
        sdk.reset();
    }
}
