// The win screen's multiplier arrow swings like a gauge's needle: it turns about its foot, and
// wherever it stops it points at the sector whose multiplier is paid.
#include "UiWorld.h"

#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

#include <cmath>

using namespace UiTestSupport;

namespace {

class WinGauge : public UiWorld {
protected:
    void Win() {
        levelEvents.EndLevel(true);
        Frames(timings.WinDelay + 0.1);
        ASSERT_EQ(Navigator().Screen().Value(), EScreen::Win);
    }
    static Engine::Vec2 Centre(const Engine::Vec4& r) { return {r.x + r.z * 0.5f, r.y + r.w * 0.5f}; }
};

} // namespace

TEST_F(WinGauge, TheArrowTurnsAboutItsFootTowardsTheSectorThatPays) {
    Build();
    Win();
    WinScreen().PlayScaler(false);
    Engine::GameObject* arrow = Named("Arrow");
    Engine::GameObject* scale = Named("Scale");
    ASSERT_TRUE(arrow && scale);
    auto* image = arrow->GetComponent<Engine::UiImage>();
    auto* rect = arrow->GetComponent<Engine::UiRect>();
    ASSERT_TRUE(image && rect);
    for (float position : {-6.f / 7.f, -4.f / 7.f, -2.f / 7.f, 0.f, 2.f / 7.f, 4.f / 7.f, 6.f / 7.f, 0.95f}) {
        WinScreen().SetArrowPosition(position);
        Frames(1.f / 60.f);
        const Engine::Vec4 r = rect->ScreenRect();
        const Engine::Vec2 foot{r.x + r.z * 0.5f, r.y + r.w}; // the pivot: the middle of the bottom edge
        const float angle = glm::radians(image->Rotation());
        const Engine::Vec2 pointing{std::sin(angle), -std::cos(angle)}; // clockwise from straight up
        // The sector the needle points at most directly.
        std::string best;
        float bestCos = -2.f;
        for (Engine::Transform* child : scale->GetTransform().Children()) {
            auto* sector = child->Object().GetComponent<Engine::UiRect>();
            const Engine::Vec2 towards = glm::normalize(Centre(sector->ScreenRect()) - foot);
            if (const float c = glm::dot(towards, pointing); c > bestCos) {
                bestCos = c, best = child->Object().Name();
            }
        }
        EXPECT_EQ(best, Engine::Format("X{0}", WinScreen().GetMultiplier())) << "position " << position;
        EXPECT_GT(bestCos, std::cos(glm::radians(12.f))) << "position " << position << ": within the sector";
    }
    WinScreen().SetArrowPosition(0.f);
    EXPECT_FLOAT_EQ(image->Rotation(), 0.f) << "the middle is straight up";
    const Engine::Vec4 before = rect->ScreenRect();
    WinScreen().SetArrowPosition(1.f);
    Frames(1.f / 60.f);
    EXPECT_EQ(rect->ScreenRect(), before) << "the arrow turns in place; it no longer slides";
}
