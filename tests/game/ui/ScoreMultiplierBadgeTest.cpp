// The display's badge of the finish's multiplier: it follows the level's score while the level
// runs, shows only above x1, and goes when the level ends (the win screen shows it then).
#include "UiWorld.h"
#include "game/ui/hud/HudScoreMultiplierController.h"
#include "game/ui/hud/ScoreMultiplierHudElement.h"

using namespace UiTestSupport;

namespace {

class ScoreBadge : public UiWorld {
protected:
    Engine::GameObject* Badge() { return Named("ScoreMultiplier"); }
    std::string BadgeText() {
        auto* element = Badge() ? Badge()->GetComponent<ScoreMultiplierHudElement>() : nullptr;
        return element ? element->Text() : "<none>";
    }
};

TEST_F(ScoreBadge, FollowsTheMultiplierWhileTheLevelRunsAndGoesWhenItEnds) {
    Build();
    ASSERT_NE(Badge(), nullptr);
    HudScoreMultiplierController controller(score, Get<UiHudView>(), levelEvents);
    controller.Initialize();
    controller.Tick();
    EXPECT_FALSE(Badge()->ActiveInHierarchy()) << "x1 pays the plain reward: no badge";
    struct Step {
        float multiplier;
        bool shown;
        const char* text;
    };
    for (const Step& s : {Step{1.5f, true, "x1.5"}, Step{3.f, true, "x3"}, Step{10.f, true, "x10"}}) {
        score.multiplier = s.multiplier;
        controller.Tick();
        EXPECT_EQ(Badge()->ActiveInHierarchy(), s.shown) << s.multiplier;
        EXPECT_EQ(BadgeText(), s.text);
    }
    levelEvents.EndLevel(true);
    EXPECT_FALSE(Badge()->ActiveInHierarchy());
    score.multiplier = 12.f;
    controller.Tick();
    EXPECT_FALSE(Badge()->ActiveInHierarchy()) << "an ended level shows no more";
    controller.Dispose();

    // The next level starts without the last one's badge, though its score store is new at x1.
    score.multiplier = 4.f;
    Get<UiHudView>().SetScoreMultiplier(4.f);
    ASSERT_TRUE(Badge()->ActiveInHierarchy());
    score.multiplier = 1.f;
    HudScoreMultiplierController next(score, Get<UiHudView>(), levelEvents);
    next.Initialize();
    next.Tick();
    EXPECT_FALSE(Badge()->ActiveInHierarchy());
    next.Dispose();
}

} // namespace
