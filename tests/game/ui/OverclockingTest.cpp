// The overclocking screen of a walls finish as authored: the needle's scale, its sweep at the
// slowed game's pace, the sector it stops on and its flashes, the tap that stops it (a finger or
// the mouse), and the controller that fills in the level and the hero's damage.
#include "UiWorld.h"
#include "engine/ui/UiImage.h"
#include "game/hero/HeroDataStorage.h"
#include "game/input/MobileButton.h"
#include "game/ui/overclocking/UiOverclockingController.h"

#include <cmath>
#include <set>

using namespace UiTestSupport;

namespace {

class Overclocking : public UiWorld {
protected:
    void Open() {
        levelEvents.OnOverclockingStarted.Fire();
        ASSERT_EQ(Navigator().Screen().Value(), EScreen::Overclocking);
        ASSERT_TRUE(Screen().Object().ActiveInHierarchy());
    }
    UiOverclockingScreen& Screen() { return Get<UiOverclockingScreen>(); }
    // Game time at the overclocking's slowed pace, as the frame loop runs it then.
    void SlowFrames(int count) {
        time.SetTimeScale(finishes.TimeScaleInOverclocking);
        for (int i = 0; i < count; ++i) {
            Frames(1.0 / 60.0);
        }
    }
    // The centre of a sector's box minus the needle's foot, in screen pixels.
    float SideOf(const Engine::UiImage& sector) {
        ui.Layout();
        const Engine::Vec4 s = sector.Object().GetComponent<Engine::UiRect>()->ScreenRect();
        const Engine::Vec4 hub = Named("Hub")->GetComponent<Engine::UiRect>()->ScreenRect();
        return (s.x + s.z * 0.5f) - (hub.x + hub.z * 0.5f);
    }
    std::string ShownValue() {
        Engine::GameObject* value = Find(Screen().Object(), "Value");
        auto* text = value ? value->GetComponentInChildren<Engine::UiText>(true) : nullptr;
        return text ? text->Text() : "<none>";
    }
    static float Alpha(const Engine::UiImage* image) { return image ? image->GetColor()[3] : -1.f; }
};

TEST(OverclockingScale, ThePositionOfTheNeedlePicksTheSector) {
    struct Case {
        float position;
        int value;
    };
    // Thirteen equal sectors over -1 .. 1: x1 at either end up to x7 in the middle; outside the
    // scale counts as its end.
    for (const Case& c : {Case{-1.f, 1}, Case{-5.f, 1}, Case{-11.5f / 13.f, 1}, Case{-10.5f / 13.f, 2},
                          Case{-1.5f / 13.f, 6}, Case{-0.5f / 13.f, 7}, Case{0.f, 7}, Case{0.5f / 13.f, 7},
                          Case{1.5f / 13.f, 6}, Case{10.5f / 13.f, 2}, Case{1.f, 1}, Case{5.f, 1}}) {
        EXPECT_EQ(UiOverclockingScreen::ValueAt(c.position), c.value) << c.position;
    }
}

TEST_F(Overclocking, TheWallsFinishOpensItAndTheNeedleSweepsAtItsOwnPaceInSlowTime) {
    finishes.ScrollerSpeed = 1.f;
    finishes.TimeScaleInOverclocking = 0.5f;
    Build();
    Open();
    EXPECT_FLOAT_EQ(Screen().MoveSpeed(), 2.f) << "ScrollerSpeed / TimeScaleInOverclocking";
    std::set<int> seen;
    float lowest = 1.f, highest = -1.f;
    // One sweep there and back takes _sweepPeriod (1.6 s) of real time whatever the slowing.
    for (int i = 0; i < 100; ++i) {
        SlowFrames(1);
        seen.insert(Screen().GetMultiplier());
        lowest = std::min(lowest, Screen().ArrowPosition());
        highest = std::max(highest, Screen().ArrowPosition());
        ASSERT_EQ(Screen().MultiplierText(), "x" + std::to_string(Screen().GetMultiplier()));
        ASSERT_EQ(ShownValue(), Screen().MultiplierText()) << "the value under the needle is shown";
    }
    EXPECT_LT(lowest, -0.95f);
    EXPECT_GT(highest, 0.95f);
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(Overclocking, AStoppedNeedleStaysAndItsTextStillFollowsTheValue) {
    Build();
    Open();
    SlowFrames(20);
    Screen().StopScaler();
    EXPECT_EQ(Screen().MoveSpeed(), 0.f);
    const float stoppedAt = Screen().ArrowPosition();
    SlowFrames(30);
    EXPECT_EQ(Screen().ArrowPosition(), stoppedAt);
    Screen().SetArrowPosition(0.f);
    SlowFrames(1);
    EXPECT_EQ(Screen().MultiplierText(), "x7");
    EXPECT_EQ(Screen().GetMultiplier(), 7);
}

TEST_F(Overclocking, TheChosenSectorIsTheOneUnderTheNeedleOnItsSide) {
    Build();
    Open();
    struct Case {
        float position;
        int value;
        int side; // -1 left of the needle's foot, 0 the middle, 1 right
    };
    // x7 is the middle sector whichever way the needle leans.
    for (const Case& c : {Case{0.03f, 7, 0}, Case{-0.03f, 7, 0}, Case{-0.5f, 4, -1}, Case{0.5f, 4, 1},
                          Case{-0.98f, 1, -1}, Case{0.77f, 2, 1}}) {
        SCOPED_TRACE(c.position);
        Screen().StopScaler();
        Screen().SetArrowPosition(c.position);
        ASSERT_EQ(Screen().GetMultiplier(), c.value);
        Screen().SetNeededSector();
        const Engine::UiImage* sector = Screen().NeededSector();
        ASSERT_NE(sector, nullptr);
        const Engine::Transform* box = sector->GetTransform().Parent();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Object().Name(), "X" + std::to_string(c.value)) << "the sector of that value";
        const float side = SideOf(*sector);
        if (c.side == 0) {
            EXPECT_LT(std::abs(side), 5.f);
        } else {
            EXPECT_GT(side * float(c.side), 100.f) << "on the side the needle leans to";
        }
    }
}

TEST_F(Overclocking, TheChosenSectorFlashesAndIsDarkAgainWhenTheScreenCloses) {
    Build();
    Open();
    Screen().StopScaler();
    Screen().SetArrowPosition(-0.5f);
    Screen().SetNeededSector();
    Engine::UiImage* sector = Screen().NeededSector();
    ASSERT_NE(sector, nullptr);
    EXPECT_EQ(Alpha(sector), 0.f) << "highlights start hidden";
    const float expected[] = {1.f, 0.f, 1.f};
    for (float alpha : expected) {
        Screen().SwitchSectorFlash();
        EXPECT_EQ(Alpha(sector), alpha);
    }
    levelEvents.OnOverclockingEnded.Fire();
    EXPECT_EQ(Navigator().Screen().Value(), EScreen::Gameplay);
    EXPECT_FALSE(Screen().Object().ActiveInHierarchy());
    EXPECT_EQ(Alpha(sector), 0.f);
    EXPECT_EQ(Screen().NeededSector(), nullptr);
    // The next walls finish finds the needle sweeping again.
    EXPECT_GT(Screen().MoveSpeed(), 0.f);
    Open();
    const float from = Screen().ArrowPosition();
    SlowFrames(5);
    EXPECT_NE(Screen().ArrowPosition(), from);
}

TEST_F(Overclocking, AFingerOrTheMouseAnywhereOnTheScreenPressesTheTap) {
    Build();
    Open();
    Engine::GameObject* tap = Named("OverclockingTap");
    ASSERT_NE(tap, nullptr);
    auto* button = tap->GetComponent<Game::Input::MobileButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Action(), EInputAction::Down) << "the key map's Down stops it too";
    ui.Layout();
    // Near the top, over the gauge and below the value: the tap area takes them all.
    for (const Engine::Vec2 point :
         {Engine::Vec2(540, 300), Engine::Vec2(200, 1000), Engine::Vec2(900, 1700)}) {
        for (int pointer : {0, -1}) {
            SCOPED_TRACE(pointer);
            ui.HandlePointer({Engine::PointerEventType::Down, pointer, point});
            EXPECT_TRUE(button->IsPressed().Value()) << point.x << "," << point.y;
            ui.HandlePointer({Engine::PointerEventType::Up, pointer, point});
            EXPECT_FALSE(button->IsPressed().Value());
        }
    }
    // A finger held when the screen closes lets go: the action is not left pressed.
    ui.HandlePointer({Engine::PointerEventType::Down, 0, Engine::Vec2(540, 1000)});
    ASSERT_TRUE(button->IsPressed().Value());
    levelEvents.OnOverclockingEnded.Fire();
    EXPECT_FALSE(button->IsPressed().Value());
}

struct FakeScreen final : IUiOverclockingScreen {
    Engine::Signal<> opened;
    std::vector<int> levels;
    int GetMultiplier() const override { return 1; }
    void StopScaler() override {}
    void SetNeededSector() override {}
    void SwitchSectorFlash() override {}
    void SetLevelNumber(int level) override { levels.push_back(level); }
};

TEST_F(Overclocking, EachOpeningShowsTheLevelAndTheHerosDamageOnTheDisplay) {
    Build();
    Configs::HeroConfig heroConfig;
    Configs::SkinsConfig skins;
    Hero::HeroDataStorage heroData(heroConfig, gameplay, upgrades, finishes, skins, profiles.profile);
    heroData.HeroDamage() = 5;
    heroData.EvolutionNumber() = 2;
    // Level 6 of a cycle of four levels and a bonus level is the fifth with a number, as every
    // other label counts.
    levelsConfig.LevelCount = 4;
    levelsConfig.BonusCount = 1;
    profiles.profile.LevelNumber = 6;
    FakeScreen screen;
    UiOverclockingController controller(screen, screen.opened, profiles, &Get<UiHudView>(), heroData,
                                        &levelsConfig);
    controller.Initialize();
    EXPECT_TRUE(screen.levels.empty()) << "nothing until it opens";
    screen.opened.Fire();
    ASSERT_EQ(screen.levels.size(), 1u);
    EXPECT_EQ(screen.levels[0], 5);
    Engine::GameObject* damage = Named("Damage");
    ASSERT_NE(damage, nullptr);
    auto* damageText = damage->GetComponentInChildren<Engine::UiText>(true);
    ASSERT_NE(damageText, nullptr);
    EXPECT_EQ(damageText->Text(), "7") << "damage 5 plus evolution 2";
    controller.Dispose();
    screen.opened.Fire();
    EXPECT_EQ(screen.levels.size(), 1u) << "disposed with its level";
}

} // namespace
