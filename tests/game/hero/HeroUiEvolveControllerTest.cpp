// The floating evolve bar: shown only on the running screens when the navigator's open screen
// is given, from the level's start to its end without one; its height follows the skin and a
// full bar on the last skin reads MAX.
#include "HeroTestRig.h"
#include "game/hero/HeroUiEvolveContorller.h"

#include <gtest/gtest.h>

#include <optional>

namespace Game::HeroTest {
namespace {

class BarView final : public IHeroView {
public:
    std::optional<bool> active;
    bool max = false;
    float rate = -1.f;
    float height = -1.f;
    Engine::Vec3 Position() const override { return {}; }
    Engine::Vec3 Right() const override { return {1.f, 0.f, 0.f}; }
    void SetPosition(Engine::Vec3) override {}
    void SetRageState(bool) override {}
    void PlayEvolveEffect() override {}
    void PlayIncreaseDamageEffect() override {}
    void PlayIncreaseEvolutionEffect() override {}
    void SwitchIceBridgeWalkEffect(bool) override {}
    void PlayHurtEffect() override {}
    void PlayOverclockingEndedEffect() override {}
    void SetUiEvolveRate(float r) override { rate = r; }
    void SetUiEvolveSetMaxState(bool s) override { max = s; }
    void SetUiEvolveActive(bool a) override { active = a; }
    void SetUiEvolveHeight(float h) override { height = h; }
};

TEST(HeroUiEvolveController, TheNavigatorsScreenDecidesWhereTheBarShows) {
    HeroRig rig;
    rig.Start();
    BarView view;
    Engine::ObservableValue<EScreen> screen{EScreen::MainMenu};
    HeroUiEvolveContorller controller(rig.builder, *rig.data, view, &screen, rig.events);
    controller.Initialize();
    EXPECT_EQ(view.active, false); // the main menu
    EXPECT_FLOAT_EQ(view.height, 2.f);
    for (const auto& entry : Engine::EnumValues<EScreen>()) {
        const EScreen s = entry.value;
        screen = s;
        EXPECT_EQ(view.active, s == EScreen::Gameplay || s == EScreen::BonusLevel) << Engine::ToString(s);
    }
    screen = EScreen::Win;
    rig.events.OnLevelStarted.Fire(); // the screen decides, not the level events
    EXPECT_EQ(view.active, false);
    controller.Dispose();
}

TEST(HeroUiEvolveController, WithoutANavigatorTheBarShowsWhileTheLevelRuns) {
    HeroRig rig;
    rig.Start();
    BarView view;
    HeroUiEvolveContorller controller(rig.builder, *rig.data, view, nullptr, rig.events);
    controller.Initialize();
    EXPECT_EQ(view.active, false);
    rig.events.OnLevelStarted.Fire();
    EXPECT_EQ(view.active, true);
    rig.events.EndLevel(false);
    EXPECT_EQ(view.active, false);
    controller.Dispose();
}

TEST(HeroUiEvolveController, AFullBarOnTheLastSkinReadsMax) {
    HeroRig rig({100.f, 200.f});
    rig.Start();
    BarView view;
    HeroUiEvolveContorller controller(rig.builder, *rig.data, view, nullptr, rig.events);
    controller.Initialize();
    rig.data->EvolveRate() = 1.f; // full on the first skin: it evolves, no MAX
    EXPECT_FALSE(view.max);
    rig.data->EvolutionNumber() = 1;
    rig.data->EvolveRate() = 0.5f;
    EXPECT_FLOAT_EQ(view.rate, 0.5f);
    EXPECT_FALSE(view.max);
    rig.data->EvolveRate() = 1.f;
    EXPECT_TRUE(view.max);
    rig.data->EvolveRate() = 0.7f; // never reset within the level
    EXPECT_TRUE(view.max);
    controller.Dispose();
}

} // namespace
} // namespace Game::HeroTest
