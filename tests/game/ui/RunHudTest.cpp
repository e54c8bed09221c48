// The display during a run and a bonus run: the coming track (the middle of the picture's upper
// part, where the finish and distant enemies appear) stays clear of it on every device with the
// shipped configuration, and the level's coins move when they are picked up.
#include "UiWorld.h"

#include "engine/core/Enum.h"
#include "engine/ui/UiImage.h"
#include "game/configs/ConfigLoader.h"
#include "game/ui/hud/HudLevelCoinsController.h"
#include "game/ui/hud/LevelCoinsHudElement.h"

using namespace UiTestSupport;

namespace {

struct Device {
    const char* name;
    Engine::Vec2i size;
};

const Device kDevices[] = {
    {"phone 720x1280", {720, 1280}},
    {"tall phone 1080x2340", {1080, 2340}},
    {"tablet 1200x1600", {1200, 1600}},
    {"landscape 1280x720", {1280, 720}},
};

class RunHud : public UiWorld {
protected:
    Engine::GameObject* Badge() { return Named("LevelCoins"); }
    std::string BadgeText() {
        auto* element = Badge() ? Badge()->GetComponent<LevelCoinsHudElement>() : nullptr;
        return element ? element->Text() : "<none>";
    }
};

// The ordinary run and the bonus run, each with what its display shows.
TEST_F(RunHud, NothingCoversTheComingTrackOnAnyDevice) {
    Game::Configs::ConfigLoader loader(std::filesystem::path(HATCHLING_DEFAULT_CONTENT_DIR) / "configs");
    Game::Configs::RootConfig shipped;
    ASSERT_TRUE(loader.LoadRoot("V00", shipped, Game::EVersion::V00));
    uiConfig.ScreenHudElement = shipped.UI.ScreenHudElement;
    Build(false);
    struct Run {
        EScreen screen;
        int atLeastDrawn;
        const char* what;
    };
    const Run runs[] = {
        {EScreen::Gameplay, 6, "the coins, the level, the skip button and the rage bar"},
        {EScreen::BonusLevel, 6, "the coins, the setting bar with its pictures, the caption and the hint"},
    };
    for (const Run& run : runs) {
        Navigator().Open(run.screen);
        // Everything a run can show at once, with long figures.
        Get<UiHudView>().SetMoneyValue(9'999'999);
        Get<UiHudView>().SetLevelValue("Level 9999");
        Get<UiHudView>().SetRageRate(1.f);
        Get<UiHudView>().SetRageActive(true);
        Get<UiHudView>().SetLevelCoins(999);
        for (const Device& device : kDevices) {
            ui.SetScreen(device.size);
            Frames(0.1);
            ui.Layout();
            const float w = float(device.size.x), h = float(device.size.y);
            // The band: where the far track, the finish and distant enemies appear from the running
            // camera, from under the top row of the display to below mid-height.
            const Engine::Vec4 band{0.36f * w, 0.1f * h, 0.28f * w, 0.35f * h};
            const std::string where = std::string(Engine::ToString(run.screen)) + ", " + device.name;
            int drawn = 0;
            for (Engine::UiRect* rect : root->GetComponentsInChildren<Engine::UiRect>(false)) {
                const Engine::GameObject& o = rect->Object();
                auto* image = o.GetComponent<Engine::UiImage>();
                auto* text = o.GetComponent<Engine::UiText>();
                const bool visible = (image && image->Enabled() && image->GetColor().w > 0.01f) ||
                                     (text && text->Enabled() && !text->Text().empty());
                if (!visible) {
                    continue;
                }
                const Engine::Vec4 r = rect->ScreenRect();
                if (r.z < 1.f || r.w < 1.f) {
                    continue; // an effect at rest, scaled to nothing
                }
                ++drawn;
                const bool overlaps = r.x < band.x + band.z && band.x < r.x + r.z && r.y < band.y + band.w &&
                                      band.y < r.y + r.w;
                EXPECT_FALSE(overlaps)
                    << where << ": " << o.Name() << " at " << r.x << "," << r.y << " " << r.z << "x" << r.w;
            }
            EXPECT_GE(drawn, run.atLeastDrawn) << where << ": " << run.what;
        }
    }
}

TEST_F(RunHud, TheLevelsCoinsShowWhenPickedUpAndGoWhenTheLevelEnds) {
    Build();
    ASSERT_NE(Badge(), nullptr);
    HudLevelCoinsController controller(score, Get<UiHudView>(), levelEvents);
    controller.Initialize();
    EXPECT_FALSE(Badge()->ActiveInHierarchy()) << "nothing picked up yet";
    score.additional = 5;
    EXPECT_TRUE(Badge()->ActiveInHierarchy());
    EXPECT_EQ(BadgeText(), "+5");
    score.additional = 25;
    EXPECT_EQ(BadgeText(), "+25");
    Frames(0.5); // its punch settles back to its own size
    EXPECT_NEAR(Badge()->GetTransform().LocalScale().x, 1.f, 1e-3f);
    levelEvents.EndLevel(true);
    EXPECT_FALSE(Badge()->ActiveInHierarchy()) << "the win screen's reward holds them now";
    score.additional = 30;
    EXPECT_FALSE(Badge()->ActiveInHierarchy());
    controller.Dispose();
}

} // namespace
