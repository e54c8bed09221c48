// Easing curves: exact end points for every named ease, known midpoints, custom curves pinned.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    ASSERT_EQ(EnumValues<EEase>().size(), 31u);
    for (const auto& entry : EnumValues<EEase>()) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_EQ(EvaluateEase(entry.value, 0.f), 0.f);
        EXPECT_EQ(EvaluateEase(entry.value, 1.f), 1.f);
        // Out of range time is clamped, never extrapolated.
        EXPECT_EQ(EvaluateEase(entry.value, -0.5f), 0.f);
        EXPECT_EQ(EvaluateEase(entry.value, 1.5f), 1.f);
        EXPECT_EQ(EvaluateEase(entry.value, std::nanf("")), 0.f);
        // Just inside the ends the curves are continuous (no jump at the pinned points).
        EXPECT_NEAR(EvaluateEase(entry.value, 1e-6f), 0.f, 0.01f);
        EXPECT_NEAR(EvaluateEase(entry.value, 1.f - 1e-6f), 1.f, 0.01f);
    }
}

TEST(Ease, MidpointsMatchTheFormulas) {
    struct Case {
        EEase ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {EEase::Linear, 0.25f, 0.25f},       {EEase::InQuad, 0.5f, 0.25f},
        {EEase::OutQuad, 0.5f, 0.75f},       {EEase::InOutQuad, 0.25f, 0.125f},
        {EEase::InCubic, 0.5f, 0.125f},      {EEase::OutCubic, 0.5f, 0.875f},
        {EEase::InQuart, 0.5f, 0.0625f},     {EEase::InQuint, 0.5f, 0.03125f},
        {EEase::OutSine, 1.f / 3.f, 0.5f},   {EEase::InSine, 2.f / 3.f, 0.5f},
        {EEase::InExpo, 0.5f, 1.f / 32.f},   {EEase::OutExpo, 0.5f, 1.f - 1.f / 32.f},
        {EEase::OutBounce, 0.5f, 0.765625f}, {EEase::InBounce, 0.5f, 0.234375f},
        {EEase::InCirc, 0.6f, 0.2f},         {EEase::OutCirc, 0.4f, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
    // Symmetric in-out curves pass through the middle.
    for (EEase ease :
         {EEase::InOutSine, EEase::InOutQuad, EEase::InOutCubic, EEase::InOutQuart, EEase::InOutQuint,
          EEase::InOutExpo, EEase::InOutCirc, EEase::InOutBack, EEase::InOutElastic, EEase::InOutBounce}) {
        SCOPED_TRACE(ToString(ease));
        EXPECT_NEAR(EvaluateEase(ease, 0.5f), 0.5f, 1e-5f);
    }
}

TEST(Ease, BackAndElasticOvershoot) {
    EXPECT_LT(EvaluateEase(EEase::InBack, 0.3f), 0.f);
    EXPECT_GT(EvaluateEase(EEase::OutBack, 0.7f), 1.f);
    // A larger overshoot swings further.
    EXPECT_GT(EvaluateEase(EEase::OutBack, 0.7f, 3.f), EvaluateEase(EEase::OutBack, 0.7f));
    EXPECT_GT(EvaluateEase(EEase::OutElastic, 0.1f), 1.f);
}
