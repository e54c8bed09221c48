// The veil over the start and over level changes, the consent window that saves at once, and
// the small effects.
#include "UiWorld.h"

#include "engine/platform/UrlOpener.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/ui/effects/Link.h"

#include <algorithm>
#include <vector>

using namespace UiTestSupport;

namespace {
class Effects : public UiWorld {
protected:
    GDPR& Consent() { return Get<GDPR>(); }
    // What the level flow does on the first level of a run (the level controller's part): when
    // the level is ready the loading screen goes and, without an answer yet, the consent window
    // asks.
    void FirstLevelFlow() {
        Veil().Hide();
        if (!profiles.profile.HasUserConsent) {
            Consent().ShowPrompt();
            confirm = Consent().OnConfirm().Subscribe([this] { Veil().Hide(); });
        }
    }
    Engine::Subscription confirm;
};
} // namespace

// The loading screen lifts on the first level whether or not the player has answered: the
// consent window then asks over the game, and accepting closes it.
TEST_F(Effects, OnTheFirstLevelTheLoadingScreenLiftsAndTheConsentWindowAsksOverTheGame) {
    for (bool consent : {true, false}) {
        profiles.profile.HasUserConsent = consent;
        if (levelScope) {
            levelScope->Dispose();
            mainScope->Dispose();
        }
        Build(false, false);
        ASSERT_TRUE(Veil().IsShown()) << "authored shown over the start";
        EXPECT_TRUE(Named("LoadingScreen")->ActiveSelf());
        FirstLevelFlow();
        Frames(uiConfig.VeilDuration + 0.2);
        EXPECT_FALSE(Veil().IsShown()) << "consent " << consent;
        EXPECT_FALSE(Named("LoadingScreen")->ActiveSelf()) << "the loading art shows only over the start";
        EXPECT_EQ(Consent().IsOpen(), !consent);
        if (!consent) {
            ASSERT_TRUE(Tap("Accept"));
            EXPECT_FALSE(Consent().IsOpen());
            Frames(uiConfig.VeilDuration + 0.2);
            EXPECT_FALSE(Veil().IsShown()) << "answering brings no veil back";
        }
    }
}

TEST_F(Effects, AcceptingConsentSavesBeforeAnyoneHearsOfIt) {
    Build(false);
    std::vector<std::string> order;
    Engine::Subscription save = saveListener.OnTimeToSave().Subscribe([&] {
        order.push_back(profiles.profile.HasUserConsent ? "save with consent" : "save without consent");
    });
    Engine::Subscription confirmed = Consent().OnConfirm().Subscribe([&] { order.push_back("confirm"); });
    time.SetTimeScale(0.f);
    Consent().Open(0.7f); // advertising paused the game
    Frames(0.1);
    ASSERT_TRUE(Tap("Accept"));
    EXPECT_EQ(order, (std::vector<std::string>{"save with consent", "confirm"}));
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.7f);
}

TEST_F(Effects, EveryVeilShowReachesItsCallbackOnce) {
    Build(false);
    Veil().Hide();
    Frames(uiConfig.VeilDuration + 0.2);
    int a = 0, b = 0;
    Veil().Show([&] { ++a; });
    Frames(0.1);
    Veil().Show([&] { ++b; }); // asked again while fading in
    time.SetTimeScale(0.f);    // the fade runs on real time
    Frames(uiConfig.VeilDuration + 0.2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(Veil().IsShown());
}

// The fade-in is fully black for the two frames before the one that completes it, so that the
// frames drawn just before a level change show nothing under the veil; the callback keeps its
// frame (that of a plain fade of the same length), at the game's frame rate, at a slow one, and
// while paused.
TEST_F(Effects, TheVeilIsBlackTwoFramesBeforeItsFadeInCompletes) {
    struct Case {
        const char* name;
        float frame;
        float timeScale;
    };
    const Case cases[] = {{"60 frames a second", 1.f / 60.f, 1.f},
                          {"a slow renderer, 15 a second", 1.f / 15.f, 1.f},
                          {"paused", 1.f / 60.f, 0.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (levelScope) {
            levelScope->Dispose();
            mainScope->Dispose();
        }
        Build(false);
        Veil().Hide();
        Frames(uiConfig.VeilDuration + 0.2);
        ASSERT_FALSE(Veil().IsShown());
        time.SetTimeScale(c.timeScale);
        auto* image = Named("Veil")->GetComponent<Engine::UiImage>();
        ASSERT_NE(image, nullptr);
        int frames = 0, shownAt = -1;
        std::vector<float> alphas;
        Veil().Show([&] { shownAt = frames; });
        while (shownAt < 0 && frames < 200) {
            ++frames;
            Frames(c.frame, c.frame);
            alphas.push_back(image->GetColor()[3]);
        }
        // A tween adds one frame's step per update and ends once its time reaches its length.
        int expected = 0;
        for (double t = 0.0; t < double(uiConfig.VeilDuration); t += double(c.frame)) {
            ++expected;
        }
        ASSERT_EQ(shownAt, expected);
        ASSERT_GE(alphas.size(), 4u);
        EXPECT_EQ(alphas[alphas.size() - 1], 1.f);
        EXPECT_EQ(alphas[alphas.size() - 2], 1.f) << "black the frame before the callback";
        EXPECT_EQ(alphas[alphas.size() - 3], 1.f) << "and the one before that";
        EXPECT_LT(alphas[alphas.size() - 4], 1.f) << "the fade is not cut short further";
        EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.end()));
        EXPECT_GT(alphas.front(), 0.f);
    }
}

TEST_F(Effects, CoinFlightsFlyAtMostThePoolAndCountToTheEnd) {
    Build(false);
    Frames(0.05);
    auto& flight = Get<UiGetCoinEffect>();
    const int pool = int(flight.PoolSize());
    ASSERT_GT(pool, 5);
    flight.Play(5);
    EXPECT_EQ(flight.FlyingCoins(), 5);
    Frames(3.0);
    flight.Play(1000);
    EXPECT_EQ(flight.FlyingCoins(), pool);
    Frames(3.0);
    std::string shownAtCallback;
    flight.PlayWithText(1000, 1150, [&] {
        shownAtCallback = Named("Money")->GetComponentInChildren<Engine::UiText>(true)->Text();
    });
    Frames(3.0);
    EXPECT_EQ(shownAtCallback, "1,150");
}

TEST_F(Effects, DiamondLabelsRunOutButTheCounterStillCounts) {
    Build(false);
    Frames(0.05);
    auto& diamonds = Get<UiBonusLevelDiamondEffect>();
    Get<UiHudView>().SetMoneyValue(0);
    for (int i = 0; i < 16; ++i) {
        diamonds.Play(1);
    }
    EXPECT_EQ(diamonds.ActiveLabels(), UiBonusLevelDiamondEffect::MaxCoins);
    Frames(1.0);
    EXPECT_EQ(Named("Money")->GetComponentInChildren<Engine::UiText>(true)->Text(), "16");
    Frames(1.0);
    EXPECT_EQ(diamonds.ActiveLabels(), 0) << "labels go back to the pool";
}

// A diamond's label rises from the start point, centred on it (the hero's place on screen),
// not from the left edge of the screen.
TEST_F(Effects, ADiamondLabelRisesCentredOnItsStartPoint) {
    Build(false);
    Frames(0.05);
    Get<UiBonusLevelDiamondEffect>().Play(5);
    Frames(0.02);
    const Engine::Vec4 from = Named("DiamondStart")->GetComponent<Engine::UiRect>()->Rect();
    const Engine::UiRect* label = nullptr;
    for (Engine::Transform* child : Named("Diamonds")->GetTransform().Children()) {
        if (child->Object().ActiveSelf()) {
            label = child->Object().GetComponent<Engine::UiRect>();
        }
    }
    ASSERT_NE(label, nullptr);
    const Engine::Vec4 at = label->Rect();
    EXPECT_NEAR(at[0] + 0.5f * at[2], from[0] + 0.5f * from[2], 1.f);
    EXPECT_LE(at[1], from[1] + 1.f) << "it starts at the point and rises";
}

TEST_F(Effects, ThePrivacyLinkOpensOnlyHttpAddresses) {
    Build(false);
    Link* link = Named("Policy")->GetComponent<Link>();
    ASSERT_NE(link, nullptr);
    std::vector<std::string> opened;
    link->SetOpener(Engine::UrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    }));
    EXPECT_TRUE(link->OpenLink());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
}
