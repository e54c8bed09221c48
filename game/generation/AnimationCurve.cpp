// Keyframed curve evaluation and its JSON form.
#include "game/generation/AnimationCurve.h"

#include "engine/core/JsonReader.h"
#include "engine/core/JsonWriter.h"

#include <algorithm>
#include <cmath>

namespace Game::Generation {

// Evaluates a curve by finding the two keys around a time and blending their values and tangents
// with cubic Hermite weights. Everything rests on the keys being in time order: the constructor
// sorts them, and the JSON reader refuses a list that is out of order before it builds a curve
// from it.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Stable, so two keys at one time keep their given order and a step keeps its direction.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 == t0 ? 0.f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0.f, value, 0.f, 0.f}, {1.f, value, 0.f, 0.f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.f;
    }
    // NaN compares false with every key, so without this test the search below would return end()
    // and b would be read past the keys.
    if (std::isnan(time) || time <= _keys.front().Time) {
        return _keys.front().Value;
    }
    if (time >= _keys.back().Time) {
        return _keys.back().Value;
    }
    // First key strictly after time; the segment is [it - 1, it].
    const auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.Time; });
    // Time lies strictly between the first and last key here, so both neighbours exist. At a step
    // the search passes both keys, so the later one's value holds from that time on.
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    const float dt = b.Time - a.Time;
    if (dt <= 0.f) {
        return b.Value;
    }
    const float s = (time - a.Time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Linear(0, 0, 2, 4) at time 1 has slope 2 and s = 0.5; the weights are 0.5, 0.125, 0.5 and
    // -0.125, giving 0 + 0.5 + 2 - 0.5 = 2.
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so they scale with the segment's length.
    return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

} // namespace Game::Generation

void Engine::JsonTraits<Game::Generation::AnimationCurve>::Read(const Json& json,
                                                                Game::Generation::AnimationCurve& out,
                                                                JsonReader& reader) {
    if (!json.is_object()) {
        reader.AddError("expected an object with \"Keys\"");
        return;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() != "Keys" && (it.key().empty() || it.key()[0] != '$')) {
            JsonReader::PathSegment segment(reader, it.key());
            reader.AddError("unknown field");
        }
    }
    const auto keysIt = json.find("Keys");
    if (keysIt == json.end()) {
        JsonReader::PathSegment segment(reader, "Keys");
        reader.AddError("missing required field");
        return;
    }
    JsonReader::PathSegment segment(reader, "Keys");
    // Counted because an unknown field reported above must not stop the keys from being read; only
    // errors in the keys do, and then out stays as it was.
    const size_t errorsBefore = reader.Errors().size();
    std::vector<Game::Generation::Keyframe> keys;
    reader.ReadValue(*keysIt, keys, {.nonEmpty = true});
    if (reader.Errors().size() != errorsBefore) {
        return;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].Time < keys[i - 1].Time) {
            JsonReader::PathSegment keySegment(reader, std::to_string(i));
            JsonReader::PathSegment timeSegment(reader, "Time");
            reader.AddError(
                Format("key time {0} comes before the previous key's time {1}; keys must be in time order",
                       keys[i].Time, keys[i - 1].Time));
            return;
        }
    }
    out = Game::Generation::AnimationCurve(std::move(keys));
}

Engine::Json
Engine::JsonTraits<Game::Generation::AnimationCurve>::Write(const Game::Generation::AnimationCurve& curve) {
    Json json = Json::object();
    json["Keys"] = JsonWriter::Write(curve.Keys());
    return json;
}
