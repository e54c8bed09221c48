// The level path: a centripetal Catmull-Rom spline through authored points (local to the object),
// resampled into evenly spaced samples in world space. Nearest-sample queries are exact and run
// in a few hundred nanoseconds on a level-sized path (see docs/performance.md).
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct PathSample {
    double percent = 0.0; // distance along the path over its length: 0 at the start, 1 at the end
    Vec3 position{0.f};
    Quat rotation{1.f, 0.f, 0.f, 0.f}; // forward (+z) along the path, up as near world up as it gets
    Vec3 right{1.f, 0.f, 0.f};
    size_t index = 0;
    bool valid = false; // false only for a path without points
};

class SplinePath final : public Component {
public:
    const std::vector<Vec3>& Points() const { return _points; }
    void SetPoints(std::vector<Vec3> points);
    float SampleSpacing() const { return _sampleSpacing; }
    void SetSampleSpacing(float spacing);

    // World-space samples, rebuilt when the points or the object's transform changed.
    const std::vector<PathSample>& Samples() const;
    float Length() const;
    // The sample nearest to a world position. hint: a sample index near the answer (the last
    // result), which only speeds the search up.
    PathSample Nearest(const Vec3& position, size_t hint = 0) const;
    // Changes whenever the samples are rebuilt, so users can drop cached answers.
    uint64_t Revision() const;

    template <class V> void Visit(V& v) {
        v("points", _points);
        v("sampleSpacing", _sampleSpacing, {.min = 0.01});
    }

private:
    struct Chunk {
        Vec3 centre{0.f};
        float radius = 0.f;
        size_t first = 0;
        size_t count = 0;
    };
    void Rebuild() const;
    void EnsureBuilt() const;

    std::vector<Vec3> _points;
    float _sampleSpacing = 0.5f;

    mutable std::vector<PathSample> _samples;
    mutable std::vector<Chunk> _chunks;
    mutable float _length = 0.f;
    mutable uint64_t _builtVersion = 0;
    mutable bool _dirty = true;
    mutable uint64_t _revision = 0;
};

} // namespace Engine
