// Keyframed curve over one variable, as designers edit it in an animation-curve editor: keys with
// a value and in/out tangents, smooth cubic Hermite between keys. Used for the danger and
// goodness curves of level generation.
#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Json.h"

#include <string>
#include <vector>

namespace Engine {
class JsonReader;
}

namespace Game::Generation {

struct Keyframe {
    float Time = 0.f;
    float Value = 0.f;
    // Slopes (value per unit of time) on the left and right of the key; unequal tangents make a
    // corner, which designers use for a sudden change of pace.
    float InTangent = 0.f;
    float OutTangent = 0.f;

    template <class V> void Visit(V& v) {
        v("Time", Time, {.required = true});
        v("Value", Value, {.required = true});
        v("InTangent", InTangent);
        v("OutTangent", OutTangent);
    }
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; two keys at the same time make a step.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1) with matching tangents.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

    // Outside the keys the curve holds the first or last key's value; an empty curve is 0.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

} // namespace Game::Generation

// Written as {"Keys": [{"Time": 0, "Value": 0, "InTangent": 1, "OutTangent": 1}, ...]}; keys out
// of time order are an error rather than silently sorted, since that is usually a typo.
template <> struct Engine::JsonTraits<Game::Generation::AnimationCurve> {
    static void Read(const Json& json, Game::Generation::AnimationCurve& out, JsonReader& reader);
    static Json Write(const Game::Generation::AnimationCurve& curve);
};
