// The advertising code wired as in the game, without a scene: the local network, the mediator,
// the manager and the analytics component, driven by a real clock and timers frame by frame.
#pragma once

#include "support/game/AnalyticsFakes.h"

#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsMediatorInit.h"
#include "game/ads/IConsentWindow.h"
#include "game/ads/LocalMediationSdk.h"
#include "game/analytics/GameplayAnalytics.h"
#include "game/configs/LevelsConfig.h"
#include "game/profiles/IGameProfileController.h"
#include "support/game/FakeProfileController.h"

#include <gtest/gtest.h>

namespace TestSupport {

using ProfileController = FakeProfileController;

// Counts as initialised from the start and keeps the revenue records in order of arrival. The
// tracking request is dropped without calling back, so code that waits for the answer would not
// continue with this fake.
struct RevenueRecorder : Game::Analytics::IAnalyticsSdk {
    std::vector<Game::Analytics::AdImpressionRevenue> revenues;
    void Initialize() override {}
    bool IsInitialized() const override { return true; }
    void RequestTrackingAuthorization(std::function<void(Game::Analytics::ETrackingAuthorization)>) override {
    }
    void TrackAdRevenue(const Game::Analytics::AdImpressionRevenue& revenue) override {
        revenues.push_back(revenue);
    }
};

// Stands in for the card on screen: tests fire close and click as the player would, and read back
// what the card asked for. The flags hold just the latest state, while secondsShown keeps the
// whole countdown. HideCard clears nothing but shown.
struct FakeCardView : Game::Ads::IAdCardView {
    Engine::Signal<> close;
    Engine::Signal<> click;
    std::vector<int> secondsShown;
    bool shown = false;
    bool closeEnabled = false;
    bool rewardEarned = false;
    void ShowCard(const Game::Ads::AdCardInfo&) override { shown = true; }
    void SetSecondsLeft(int seconds) override { secondsShown.push_back(seconds); }
    void SetCloseEnabled(bool enabled) override { closeEnabled = enabled; }
    void SetRewardEarned() override { rewardEarned = true; }
    void HideCard() override { shown = false; }
    Engine::Signal<>& OnCloseClicked() override { return close; }
    Engine::Signal<>& OnCardClicked() override { return click; }
};

struct ConsentWindowProbe : Game::Ads::IConsentWindow {
    int opened = 0;
    int closed = 0;
    // The negative start value tells "not opened yet" apart from a window opened with a time scale
    // of 0 to restore.
    float restoreScale = -1.f;
    void Open(float timeScaleToRestore) override {
        ++opened;
        restoreScale = timeScaleToRestore;
    }
    void Close() override { ++closed; }
};

// A test may change network, deployment or profile first and then calls Build, which creates the
// four components from them. Until then the component pointers are null, so Advance and the
// request helpers must not be used.
class AdsFixture : public ::testing::Test {
protected:
    Engine::Time time;
    Engine::Timers timers;
    SwitchableReachability reachability;
    EventRecorder recorder;
    MemoryPreferences preferences;
    ProfileController profile;
    RevenueRecorder revenue;
    ConsentWindowProbe consentWindow;
    Game::Configs::LevelsConfig levels;
    Game::Ads::LocalAdNetworkSettings network;
    // Both ids have the required 16 hexadecimal digits and end differently, cdef and 3210, so they
    // can be told apart by their last digits.
    Game::Ads::AdsDeploymentSettings deployment{"local-test-key", "0123456789abcdef", "fedcba9876543210"};
    std::unique_ptr<Game::Ads::LocalMediationSdk> sdk;
    std::unique_ptr<Game::Analytics::GameplayAnalytics> analytics;
    std::unique_ptr<Game::Ads::AdsMediatorInit> mediator;
    std::unique_ptr<Game::Ads::AdsManager> ads;

    AdsFixture() {
        levels.Levels.resize(10);
        // Full fill and a short delay make loading predictable: an advertisement is ready within
        // the first second. Tests of failed loads lower fill before Build.
        network.fill = 1.f;
        network.delay = 0.5f;
        network.interstitialSeconds = 2;
        network.rewardedSeconds = 3;
    }
    // Resetting an empty pointer does nothing, so a test that never called Build also ends
    // properly.
    ~AdsFixture() override {
        // Components before the service whose signals they hold.
        ads.reset();
        mediator.reset();
        sdk.reset();
    }

    // Builds everything with the settings as they are now and starts it, as the first frame does.
    void Build(bool showsConsentWindow = false) {
        sdk = std::make_unique<Game::Ads::LocalMediationSdk>(network, timers, reachability, 7);
        analytics = std::make_unique<Game::Analytics::GameplayAnalytics>();
        analytics->SetCollaborators(recorder, preferences, reachability, &time);
        mediator = std::make_unique<Game::Ads::AdsMediatorInit>();
        mediator->SetCollaborators(*sdk, profile, deployment, &consentWindow, timers, time);
        mediator->SetShowsConsentWindow(showsConsentWindow);
        ads = std::make_unique<Game::Ads::AdsManager>();
        ads->SetCollaborators(profile, levels, *sdk, &revenue, time);
        // A plain pointer, not ownership: the mediator has to outlive its use by the manager,
        // which is why the destructor resets the manager first.
        ads->usedAdsMediator = mediator.get();
        // Both components have all their collaborators before either begins, and the mediator
        // begins ahead of the manager that uses it.
        mediator->Begin();
        ads->Begin();
    }

    // Frames of real time; the time scale decides how much game time passes.
    void Advance(double seconds, float frame = 0.05f) {
        // The last frame is cut to what is left, so 0.12 seconds run as 0.05, 0.05 and 0.02. The
        // small threshold keeps a rounding remainder from becoming an extra, almost empty frame.
        for (double left = seconds; left > 1e-9; left -= frame) {
            // The clock moves first because the timers take both of their steps from it; the gap
            // check then sees the time of this frame.
            time.BeginFrame(float(std::min<double>(frame, left)));
            timers.Update(time.DeltaTime(), time.UnscaledDeltaTime());
            ads->CheckGap();
        }
    }

    void RequestInterstitial() { ads->TryShowInterstitial("level_load", -1, "", -1, "", false, ""); }
    void RequestRewarded(std::function<void()> onReward, const std::string& placement = "skip_level") {
        ads->TryShowRewardedVideo(std::move(onReward), placement, -1, "", -1, "", false, "");
    }

    // Searches from the newest event backwards and returns null if none has the name. Use the
    // pointer before more events are recorded, since it points into the recorder's own list.
    const RecordedEvent* LastNamed(const std::string& name) const {
        for (auto it = recorder.events.rbegin(); it != recorder.events.rend(); ++it) {
            if (it->name == name) {
                return &*it;
            }
        }
        return nullptr;
    }
    // A missing parameter gives a readable marker instead of a crash, but a parameter of another
    // type makes std::get throw.
    static std::string Text(const RecordedEvent& e, const std::string& key) {
        const auto* v = e.Find(key);
        return v ? std::get<std::string>(*v) : std::string("<missing>");
    }
    // The fallback is -999 rather than -1, because -1 is what the request helpers pass as a level
    // number.
    static int Number(const RecordedEvent& e, const std::string& key) {
        const auto* v = e.Find(key);
        return v ? std::get<int32_t>(*v) : -999;
    }
};

} // namespace TestSupport
