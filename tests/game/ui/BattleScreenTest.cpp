// The battle screen's controller: the bars follow the fighters, the opening sets the caption and
// the tap area, and the boss's health reaching 0 hands over to the boss-death screen once.
#include "game/boss/BossDataStorage.h"
#include "game/ui/battle/IUiBattleScreen.h"
#include "game/ui/battle/UiBattleController.h"
#include "game/ui/navigation/IUiNavigator.h"
#include "game/ui/navigation/IUiScreen.h"
#include "tests/game/hero/HeroTestRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace Game::UiBattleTest {
namespace {

using namespace Game::HeroTest;

// Stands in for both interfaces that the controller takes, which is why the tests pass it twice.
// The bars start at -1, a rate the controller has no reason to set, so a bar that was never
// written shows. The tap area keeps its history, so a repeated call is noticed as well as a wrong
// one.
struct FakeBattleScreen final : Ui::IUiBattleScreen, Ui::IUiScreen {
    float boss = -1.f, hero = -1.f, power = -1.f;
    std::vector<bool> tapArea;
    int level = 0;
    Engine::Signal<> opened;
    void SetBossHealth(float rate) override { boss = rate; }
    void SetHeroHealth(float rate) override { hero = rate; }
    void SetHeroPower(float rate) override { power = rate; }
    void SetTapButtonActive(bool state) override { tapArea.push_back(state); }
    void SetLevelNumber(int n) override { level = n; }
    Engine::Signal<>& OnOpened() override { return opened; }
    EScreen Screen() const override { return EScreen::Battle; }
    void ShowHide(bool) override {}
};

// Records every request to open a screen, even one for the screen already open, so that opening
// the boss's death twice would show as two entries.
struct FakeNavigator final : Ui::IUiNavigator {
    Engine::ObservableValue<EScreen> screen{EScreen::None};
    std::vector<EScreen> opened;
    Engine::ObservableValue<EScreen>& Screen() override { return screen; }
    void Open(EScreen s) override {
        opened.push_back(s);
        screen = s;
    }
    bool HasScreen(EScreen) const override { return true; }
};

TEST(UiBattleController, BarsFollowTheFightAndTheBosssEndOpensBossDeathOnce) {
    HeroRig hero;
    hero.configs.finishes.BossHealthPoints = 80.f;
    hero.Start();
    hero.profile.LevelNumber = 4;
    Boss::BossDataStorage boss(hero.configs.finishes);
    FakeBattleScreen screen;
    FakeNavigator navigator;
    Ui::UiBattleController controller(boss, screen, screen, *hero.data, navigator, hero.profile, nullptr,
                                      nullptr);
    controller.Initialize();
    // Initialize alone fills the bars from the stores' present values, before anything changes.
    EXPECT_FLOAT_EQ(screen.boss, 1.f);
    EXPECT_FLOAT_EQ(screen.hero, 1.f);
    hero.data->BattlePower() = 35.f;
    // Power is shown as a share of 100.
    EXPECT_FLOAT_EQ(screen.power, 0.35f);
    // Outside a fight nothing ends: the stores' first values do not open the boss's death.
    boss.HealthPoints() = 0.f;
    EXPECT_TRUE(navigator.opened.empty());
    // Health is restored before the fight opens, so the later fall to 0 is a fresh defeat and not
    // a leftover.
    boss.HealthPoints() = 80.f;

    // The opening sets the level number and the tap area, and from here on a health of 0 ends the
    // fight.
    screen.opened.Fire();
    EXPECT_EQ(screen.level, 4);
    EXPECT_EQ(screen.tapArea, std::vector<bool>{true});
    boss.HealthPoints() = 20.f;
    // 20 of the configured 80 points.
    EXPECT_FLOAT_EQ(screen.boss, 0.25f);
    boss.HealthPoints() = 0.f;
    // The second 0 must neither open the screen again nor switch the tap area off again.
    boss.HealthPoints() = 0.f;
    EXPECT_EQ(navigator.opened, std::vector<EScreen>{EScreen::BossDeath});
    EXPECT_EQ(screen.tapArea, (std::vector<bool>{true, false}));
    controller.Dispose();
}

// The hero's defeat stops the tapping but opens no screen from here, unlike the boss's.
TEST(UiBattleController, ABeatenHeroOnlyRemovesTheTapArea) {
    HeroRig hero;
    hero.Start();
    Boss::BossDataStorage boss(hero.configs.finishes);
    FakeBattleScreen screen;
    FakeNavigator navigator;
    Ui::UiBattleController controller(boss, screen, screen, *hero.data, navigator, hero.profile, nullptr,
                                      nullptr);
    controller.Initialize();
    screen.opened.Fire();
    hero.data->BattleHealthPoints() = 0.f;
    EXPECT_EQ(screen.tapArea, (std::vector<bool>{true, false}));
    EXPECT_TRUE(navigator.opened.empty());
    controller.Dispose();
}

} // namespace
} // namespace Game::UiBattleTest
