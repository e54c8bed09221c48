// The developer panels without a window: the registry (replacing, removing, shown flags, ticks
// that change the list) and the engine panel's model (frame times, scenes, time scale).
#include "engine/devui/DevPanelRegistry.h"
#include "engine/devui/EngineStatsPanel.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

namespace Engine {
namespace {

struct Probe final : IDevPanel {
    std::string name;
    int* ticks;
    std::function<void()> onTick;
    Probe(std::string n, int* t, std::function<void()> f = {})
        : name(std::move(n)), ticks(t), onTick(std::move(f)) {}
    std::string Name() const override { return name; }
    void Tick(float) override {
        ++*ticks;
        if (onTick) {
            onTick();
        }
    }
    void Draw() override {}
};

TEST(DevPanelRegistry, KeepsOnePanelPerNameInOrderWithItsShownFlag) {
    DevPanelRegistry registry;
    int a = 0, b = 0, c = 0;
    registry.Add(std::make_unique<Probe>("A", &a), true);
    registry.Add(std::make_unique<Probe>("B", &b));
    IDevPanel& again = registry.Add(std::make_unique<Probe>("A", &c)); // a level registering again
    ASSERT_EQ(registry.Panels().size(), 2u);
    EXPECT_EQ(registry.Panels()[0], &again);
    EXPECT_FALSE(registry.IsShown("A"));
    registry.SetShown("B", true);
    registry.SetShown("missing", true); // nothing to show: ignored
    EXPECT_TRUE(registry.IsShown("B"));
    EXPECT_FALSE(registry.IsShown("missing"));
    registry.Tick(0.016f);
    EXPECT_EQ(a, 0); // the replaced panel is gone
    EXPECT_EQ(c, 1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(registry.Remove("A"));
    EXPECT_FALSE(registry.Remove("A"));
    EXPECT_EQ(registry.Find("A"), nullptr);
    EXPECT_FALSE(registry.IsOpen());
    registry.ToggleOpen();
    EXPECT_TRUE(registry.IsOpen());
}

TEST(DevPanelRegistry, APanelRemovingAnotherDuringTheTickIsSafe) {
    DevPanelRegistry registry;
    int first = 0, second = 0;
    registry.Add(std::make_unique<Probe>("First", &first, [&registry] { registry.Remove("Second"); }));
    registry.Add(std::make_unique<Probe>("Second", &second));
    registry.Tick(0.016f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(registry.Panels().size(), 1u);
}

TEST(EngineStatsPanel, AveragesAndWorstOverTheLastFramesOnly) {
    Time time;
    EngineStatsPanel panel(time, nullptr);
    EXPECT_FLOAT_EQ(panel.AverageFrameMs(), 0.f);
    panel.Tick(0.5f); // one long frame, pushed out of the window later
    for (int i = 0; i < EngineStatsPanel::HistoryLength - 1; ++i) {
        panel.Tick(0.010f);
    }
    EXPECT_FLOAT_EQ(panel.WorstFrameMs(), 500.f);
    panel.Tick(0.020f);
    EXPECT_NEAR(panel.WorstFrameMs(), 20.f, 1e-3f);
    EXPECT_NEAR(panel.LastFrameMs(), 20.f, 1e-3f);
    EXPECT_NEAR(panel.AverageFrameMs(),
                (10.f * (EngineStatsPanel::HistoryLength - 1) + 20.f) / EngineStatsPanel::HistoryLength,
                1e-3f);
    const auto history = panel.FrameHistoryMs();
    ASSERT_EQ(int(history.size()), EngineStatsPanel::HistoryLength);
    EXPECT_NEAR(history.back(), 20.f, 1e-3f); // oldest first
}

TEST(EngineStatsPanel, SetsTheTimeScaleRefusesNonsenseAndPausesBackToTheScaleBefore) {
    Time time;
    EngineStatsPanel panel(time, nullptr);
    struct Case {
        float scale;
        bool accepted;
    };
    for (const Case c :
         {Case{0.25f, true}, Case{-1.f, false}, Case{std::nanf(""), false},
          Case{std::numeric_limits<float>::infinity(), false}, Case{0.f, true}, Case{2.f, true}}) {
        const float before = time.TimeScale();
        EXPECT_EQ(panel.SetTimeScale(c.scale), c.accepted) << c.scale;
        EXPECT_FLOAT_EQ(time.TimeScale(), c.accepted ? c.scale : before) << c.scale;
    }
    panel.TogglePause();
    EXPECT_TRUE(panel.Paused());
    EXPECT_FLOAT_EQ(time.TimeScale(), 0.f);
    panel.TogglePause();
    EXPECT_FLOAT_EQ(time.TimeScale(), 2.f);
}

TEST(EngineStatsPanel, ListsTheScenesWithTheActiveOne) {
    Services services;
    ComponentRegistry components;
    SceneLoader loader(components, std::filesystem::temp_directory_path());
    SceneManager scenes(services, loader);
    Time time;
    Scene& main = scenes.CreateScene("main");
    Scene& level = scenes.CreateScene("level");
    level.CreateObject("a");
    level.CreateObject("b");
    scenes.SetActiveScene(level);
    EngineStatsPanel panel(time, &scenes);
    const auto rows = panel.SceneRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, main.Name());
    EXPECT_FALSE(rows[0].active);
    EXPECT_EQ(rows[1].name, "level");
    EXPECT_EQ(rows[1].objects, 2u);
    EXPECT_TRUE(rows[1].active);
}

} // namespace
} // namespace Engine
