// The advertisement card on screen, loaded from its template and pressed through the interface
// like a finger: it covers the screen while shown, counts down, lets an interstitial close
// only at the end, pays a rewarded card only when its countdown ends, and closing a rewarded
// card early pays nothing.
#include "game/ads/AdCardView.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdCard.h"
#include "game/installers/GameComponents.h"

#include <gtest/gtest.h>

namespace Game::Ads {
namespace {

class CardScreen : public ::testing::Test {
protected:
    Engine::Services services;
    Engine::Time time;
    Engine::UiSystem ui{HATCHLING_DEFAULT_CONTENT_DIR};
    Engine::ComponentRegistry registry;
    Engine::SceneLoader loader{registry, HATCHLING_DEFAULT_CONTENT_DIR};
    std::unique_ptr<Engine::Scene> scene;
    Engine::Input input;
    AdCardView* view = nullptr;
    Engine::GameObject* root = nullptr;
    int rewards = 0, closed = 0, clicks = 0;

    void SetUp() override {
        services.Register(time);
        services.Register(ui);
        ui.SetScreen({1080, 1920});
        input.SetScreenSize({1080, 1920});
        Installers::RegisterGameComponents(registry);
        scene = std::make_unique<Engine::Scene>(services, "ads");
        std::vector<std::string> errors;
        root = loader.Instantiate(*scene, "ui/ads/AdCard.json", nullptr, errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_NE(root, nullptr);
        view = root->GetComponent<AdCardView>();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override { scene.reset(); }

    std::unique_ptr<AdCard> Show(EAdFormat format, int seconds, bool personalised = true) {
        return std::make_unique<AdCard>(
            AdCardInfo{format, "placement", personalised, seconds}, view,
            AdCard::Handlers{[this] { ++rewards; }, [this] { ++closed; }, [this] { ++clicks; }});
    }
    Engine::GameObject& Part(const char* path) {
        Engine::Transform* t = root->GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->Object();
    }
    std::string Text(const char* path) { return Part(path).GetComponent<Engine::UiText>()->Text(); }
    // A finger down and up on the middle of a part, through layout and hit testing.
    void Tap(Engine::Vec2 point) {
        ui.Layout();
        input.InjectPointerDown(0, point);
        input.Update();
        ui.Dispatch(input.FrameEvents());
        input.InjectPointerUp(0, point);
        input.Update();
        ui.Dispatch(input.FrameEvents());
    }
    void Tap(const char* path) {
        ui.Layout();
        const Engine::Vec4 r = Part(path).GetComponent<Engine::UiRect>()->ScreenRect();
        Tap({r.x + r.z / 2.f, r.y + r.w / 2.f});
    }
};

TEST_F(CardScreen, WaitsHiddenAndCoversTheWholeScreenWhenShown) {
    EXPECT_FALSE(root->ActiveSelf());
    auto card = Show(EAdFormat::Interstitial, 5, false);
    EXPECT_TRUE(root->ActiveSelf());
    ui.Layout();
    // Every corner of the screen is taken by the card, so nothing reaches the game behind it.
    for (const Engine::Vec2 corner : {Engine::Vec2(2, 2), Engine::Vec2(1078, 2), Engine::Vec2(2, 1918),
                                      Engine::Vec2(1078, 1918), Engine::Vec2(540, 960)}) {
        input.InjectPointerDown(1, corner);
        input.Update();
        ui.Dispatch(input.FrameEvents());
        EXPECT_TRUE(ui.IsPointerOverUi(1)) << corner.x << "," << corner.y;
        input.InjectPointerUp(1, corner);
        input.Update();
        ui.Dispatch(input.FrameEvents());
    }
    EXPECT_EQ(Text("Close/Seconds"), "5");
    EXPECT_EQ(Text("Format/Label"), "Ad");
    EXPECT_TRUE(Part("Notice").ActiveSelf()); // not personalised: said so
    EXPECT_FALSE(Part("RewardHint").ActiveSelf());
}

TEST_F(CardScreen, AnInterstitialClosesOnlyOnceItsCountdownHasEnded) {
    auto card = Show(EAdFormat::Interstitial, 3);
    EXPECT_FALSE(Part("Notice").ActiveSelf());
    Tap("Close");
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_FALSE(Part("Close/Mark").ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        card->TickSecond();
    }
    EXPECT_FALSE(Part("Close/Seconds").ActiveSelf());
    EXPECT_TRUE(Part("Close/Mark").ActiveSelf());
    EXPECT_TRUE(Part("Close").GetComponent<Engine::UiButton>()->Interactable());
    Tap("Close");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(CardScreen, ARewardedCardPaysAtTheEndAndNothingWhenClosedEarly) {
    struct Case {
        int secondsWatched;
        int rewards;
    };
    for (const Case c : {Case{2, 0}, Case{5, 1}}) {
        rewards = closed = 0;
        auto card = Show(EAdFormat::Rewarded, 5);
        EXPECT_EQ(Text("Format/Label"), "Rewarded ad");
        EXPECT_TRUE(Part("RewardHint").ActiveSelf());
        for (int i = 0; i < c.secondsWatched; ++i) {
            card->TickSecond();
        }
        EXPECT_EQ(Part("RewardEarned").ActiveSelf(), c.rewards == 1);
        Tap("Close"); // a rewarded card may be left at any time
        EXPECT_EQ(closed, 1) << c.secondsWatched;
        EXPECT_EQ(rewards, c.rewards) << c.secondsWatched;
        card->TickSecond(); // a late second after closing pays nothing more
        EXPECT_EQ(rewards, c.rewards);
    }
}

TEST_F(CardScreen, ATapOnTheAdvertisementIsReportedAndKeepsTheCardOpen) {
    auto card = Show(EAdFormat::Interstitial, 5);
    Tap("Panel/Install");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(root->ActiveSelf());
}

} // namespace
} // namespace Game::Ads
