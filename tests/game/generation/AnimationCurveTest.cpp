// Keyframed curves: values at the keys, slopes that follow the tangents, holding outside the
// keys, and their file form.
#include "game/generation/AnimationCurve.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace Game::Generation;
using Engine::Json;

TEST(AnimationCurve, PassesThroughKeysAndHoldsOutside) {
    const AnimationCurve curve({{0.f, 0.f, 0.f, 0.f}, {0.5f, 0.8f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.f), 0.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.8f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 1.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-3.f), 0.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(7.f), 1.f);
    // Flat tangents: an ease in and out, exactly half way at the middle of a segment.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.4f);
    EXPECT_LT(curve.Evaluate(0.05f), 0.8f * 0.1f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0.f);
}

TEST(AnimationCurve, SlopeAtEachKeyFollowsItsTangents) {
    // Different in and out tangents on the middle key make a corner; segments of unequal
    // length check that tangents are slopes per unit of time.
    const AnimationCurve curve({{0.f, 0.f, 0.f, 2.f}, {0.25f, 0.5f, 3.f, -1.f}, {1.f, 0.2f, 0.5f, 0.f}});
    const float h = 1e-3f;
    auto slope = [&](float a, float b) { return (curve.Evaluate(b) - curve.Evaluate(a)) / (b - a); };
    EXPECT_NEAR(slope(0.f, h), 2.f, 0.01f);
    EXPECT_NEAR(slope(0.25f - h, 0.25f), 3.f, 0.01f);
    EXPECT_NEAR(slope(0.25f, 0.25f + h), -1.f, 0.01f);
    EXPECT_NEAR(slope(1.f - h, 1.f), 0.5f, 0.01f);
}

TEST(AnimationCurve, LinearAndConstantHelpers) {
    const AnimationCurve line = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    for (float t : {0.f, 0.1f, 1.f / 3.f, 0.9f, 1.f}) {
        EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
    }
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.3f).Evaluate(0.7f), 0.3f);
}

TEST(AnimationCurve, RoundTripsAndReportsBadKeys) {
    const AnimationCurve curve({{0.f, 0.f, 0.5f, 0.5f}, {1.f, 1.f, 1.5f, 1.5f}});
    AnimationCurve back;
    EXPECT_TRUE(Engine::FromJson(Engine::ToJson(curve), back, "c").empty());
    EXPECT_EQ(back, curve);

    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"Keys": [{"Time": 1, "Value": 0}, {"Time": 0.5, "Value": 1}]})",
         "l.json: /Keys/1/Time: key time 0.5 comes before the previous key's time 1"},
        {R"({"Keys": []})", "l.json: /Keys: must not be empty"},
        {R"({})", "l.json: /Keys: missing required field"},
        {R"({"Keys": [{"Value": 1}]})", "l.json: /Keys/0/Time: missing required field"},
        {R"({"Keys": [{"Time": 0, "Value": 0}], "Smooth": true})", "l.json: /Smooth: unknown field"},
        {R"([0, 1])", "l.json: /: expected an object"},
    };
    for (const auto& c : cases) {
        AnimationCurve read;
        const auto errors = Engine::FromJson(Json::parse(c.json), read, "l.json");
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_EQ(errors[0].rfind(c.message, 0), 0u) << errors[0];
    }
}
