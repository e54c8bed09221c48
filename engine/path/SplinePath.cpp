// Spline evaluation, even resampling and the nearest-sample search.
#include "engine/path/SplinePath.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Turns control points into evenly spaced world-space samples and finds the sample nearest a
// position. Setters only mark the curve dirty; the next read, or the first one after the object's
// transform version changes, rebuilds it all in order: filtered points, a dense polyline, even
// samples, their rotations, and bounding spheres over runs of samples. The nearest search relies
// on those spheres to pass over whole runs.
constexpr size_t kChunkSize = 16;
constexpr int kDenseStepsPerSpacing = 8;

// Centripetal parameterisation: knot gaps are the square roots of the point distances, which
// keeps the curve from looping or overshooting at tight, uneven corners.
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float u) {
    // Point distances of 4 and 9 give knot gaps of 2 and 3. Three rounds of blending then narrow
    // four points to one: u = 0 yields p1 and u = 1 yields p2, so neighbouring segments meet at
    // the control points.
    const float t0 = 0.f;
    const float t1 = t0 + std::sqrt(glm::length(p1 - p0));
    const float t2 = t1 + std::sqrt(glm::length(p2 - p1));
    const float t3 = t2 + std::sqrt(glm::length(p3 - p2));
    const float t = t1 + (t2 - t1) * u;
    const auto mix = [](const Vec3& a, const Vec3& b, float ta, float tb, float tt) {
        // An empty knot gap returns the first point instead of dividing by zero.
        return tb - ta > 1e-12f ? a * ((tb - tt) / (tb - ta)) + b * ((tt - ta) / (tb - ta)) : a;
    };
    const Vec3 a1 = mix(p0, p1, t0, t1, t);
    const Vec3 a2 = mix(p1, p2, t1, t2, t);
    const Vec3 a3 = mix(p2, p3, t2, t3, t);
    const Vec3 b1 = mix(a1, a2, t0, t2, t);
    const Vec3 b2 = mix(a2, a3, t1, t3, t);
    return mix(b1, b2, t1, t2, t);
}

Quat LookAlong(const Vec3& forward) {
    Vec3 up(0.f, 1.f, 0.f);
    // Near the vertical, the cross product with the usual up shrinks towards zero and its
    // direction becomes unreliable.
    if (std::fabs(glm::dot(forward, up)) > 0.999f) {
        up = Vec3(0.f, 0.f, -1.f); // a vertical stretch: any stable up will do
    }
    const Vec3 right = glm::normalize(glm::cross(up, forward));
    const Vec3 trueUp = glm::cross(forward, right);
    // The columns are the images of the x, y and z axes, so local +Z looks along the path and a
    // forward of +Z gives the identity.
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

float DistanceSquared(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d);
}

} // namespace

void SplinePath::SetPoints(std::vector<Vec3> points) {
    _points = std::move(points);
    _dirty = true;
}

void SplinePath::SetSampleSpacing(float spacing) {
    // The floor keeps later divisions by the spacing from meeting zero or a negative value.
    _sampleSpacing = std::max(spacing, 0.01f);
    _dirty = true;
}

const std::vector<PathSample>& SplinePath::Samples() const {
    // A later read that rebuilds refills this same vector, so iterators and element references do
    // not outlive a change of points, spacing or transform.
    EnsureBuilt();
    return _samples;
}

float SplinePath::Length() const {
    EnsureBuilt();
    return _length;
}

uint64_t SplinePath::Revision() const {
    EnsureBuilt();
    return _revision;
}

void SplinePath::EnsureBuilt() const {
    if (_dirty || Object().GetTransform().Version() != _builtVersion) {
        Rebuild();
    }
}

void SplinePath::Rebuild() const {
    const Transform& transform = Object().GetTransform();
    _builtVersion = transform.Version();
    _dirty = false;
    // Raised even when no points remain, so holders of a cached projection notice that the path
    // became empty.
    ++_revision;
    _samples.clear();
    _chunks.clear();
    _length = 0.f;

    // World points without repeats or non-finite values: both would break the knot spacing.
    std::vector<Vec3> points;
    for (const Vec3& local : _points) {
        const Vec3 p = transform.TransformPoint(local);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            continue;
        }
        // Compared with the last point kept, as a squared length: points within 0.00001 units of
        // it are dropped.
        if (points.empty() || DistanceSquared(points.back(), p) > 1e-10f) {
            points.push_back(p);
        }
    }
    if (points.empty()) {
        return;
    }
    if (points.size() == 1) {
        PathSample only;
        only.position = points[0];
        only.valid = true;
        _samples.push_back(only);
        _chunks.push_back({points[0], 0.f, 0, 1});
        return;
    }

    // A dense polyline along the curve, with its running length.
    const size_t n = points.size();
    // Beyond either end, a point is mirrored to give the curve its missing neighbour: with points
    // at x = 0 and x = 3, index -1 yields -3 and index 2 yields 6.
    const auto at = [&](long i) -> Vec3 {
        if (i < 0) {
            return points[0] * 2.f - points[1];
        }
        if (i >= static_cast<long>(n)) {
            return points[n - 1] * 2.f - points[n - 2];
        }
        return points[static_cast<size_t>(i)];
    };
    std::vector<Vec3> dense{points[0]};
    for (size_t s = 0; s + 1 < n; ++s) {
        const long i = static_cast<long>(s);
        const float chord = glm::length(points[s + 1] - points[s]);
        // A chord of 2.5 at spacing 1 rounds up to 3 spacings and gets 24 steps.
        const int steps =
            std::max(4, static_cast<int>(std::ceil(chord / _sampleSpacing)) * kDenseStepsPerSpacing);
        for (int k = 1; k <= steps; ++k) {
            dense.push_back(
                CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(k) / steps));
        }
    }
    std::vector<double> run(dense.size(), 0.0);
    for (size_t k = 1; k < dense.size(); ++k) {
        run[k] = run[k - 1] + glm::length(dense[k] - dense[k - 1]);
    }
    const double total = run.back();
    _length = static_cast<float>(total);

    // Even resampling: both ends are samples, the spacing is as near the asked one as fits.
    const size_t count = std::max<size_t>(2, static_cast<size_t>(std::ceil(total / _sampleSpacing)) + 1);
    _samples.resize(count);
    size_t segment = 0;
    for (size_t k = 0; k < count; ++k) {
        const double target = total * static_cast<double>(k) / static_cast<double>(count - 1);
        // Targets only grow, so segment never moves back and one pass serves all samples. The
        // bound keeps segment + 1 a valid index.
        while (segment + 2 < dense.size() && run[segment + 1] < target) {
            ++segment;
        }
        const double span = run[segment + 1] - run[segment];
        const float u = span > 0.0 ? static_cast<float>((target - run[segment]) / span) : 0.f;
        PathSample& sample = _samples[k];
        sample.position = glm::mix(dense[segment], dense[segment + 1], std::clamp(u, 0.f, 1.f));
        sample.percent = static_cast<double>(k) / static_cast<double>(count - 1);
        sample.index = k;
        sample.valid = true;
    }
    for (size_t k = 0; k < count; ++k) {
        // The direction runs from the previous sample to the next; at the ends the sample itself
        // stands in for the missing one. If the two coincide, +Z is used, since a zero vector
        // cannot be normalised.
        const Vec3 ahead = _samples[std::min(k + 1, count - 1)].position;
        const Vec3 behind = _samples[k > 0 ? k - 1 : 0].position;
        const Vec3 d = ahead - behind;
        const Vec3 forward = glm::dot(d, d) > 1e-12f ? glm::normalize(d) : Vec3(0.f, 0.f, 1.f);
        _samples[k].rotation = LookAlong(forward);
        _samples[k].right = _samples[k].rotation * Vec3(1.f, 0.f, 0.f);
    }

    // Twenty samples make chunks of 16 and 4. The sphere sits at the centre of the samples' box
    // and reaches the farthest of them, so it encloses the whole chunk.
    for (size_t first = 0; first < count; first += kChunkSize) {
        Chunk chunk;
        chunk.first = first;
        chunk.count = std::min(kChunkSize, count - first);
        Vec3 min = _samples[first].position;
        Vec3 max = min;
        for (size_t k = first; k < first + chunk.count; ++k) {
            min = glm::min(min, _samples[k].position);
            max = glm::max(max, _samples[k].position);
        }
        chunk.centre = (min + max) * 0.5f;
        for (size_t k = first; k < first + chunk.count; ++k) {
            chunk.radius = std::max(chunk.radius, glm::length(_samples[k].position - chunk.centre));
        }
        _chunks.push_back(chunk);
    }
}

PathSample SplinePath::Nearest(const Vec3& position, size_t hint) const {
    EnsureBuilt();
    if (_samples.empty() || !std::isfinite(position.x) || !std::isfinite(position.y) ||
        !std::isfinite(position.z)) {
        return _samples.empty() ? PathSample{} : _samples.front();
    }
    // Branch and bound over chunks of samples: the hinted chunk gives a good first bound, and any
    // chunk whose bounding sphere is farther than the best so far is skipped whole.
    size_t best = std::min(hint, _samples.size() - 1);
    float bestDistance = DistanceSquared(position, _samples[best].position);
    const auto scan = [&](const Chunk& chunk) {
        for (size_t k = chunk.first; k < chunk.first + chunk.count; ++k) {
            const float d = DistanceSquared(position, _samples[k].position);
            // Ties go to the lower index so the answer does not depend on the hint.
            if (d < bestDistance || (d == bestDistance && k < best)) {
                bestDistance = d;
                best = k;
            }
        }
    };
    const size_t hinted = best / kChunkSize;
    scan(_chunks[hinted]);
    for (size_t c = 0; c < _chunks.size(); ++c) {
        if (c == hinted) {
            continue;
        }
        const Chunk& chunk = _chunks[c];
        // Worth a look if some sample could be nearer: |p - centre| - radius <= sqrt(best).
        const float limit = chunk.radius + std::sqrt(bestDistance);
        if (DistanceSquared(position, chunk.centre) <= limit * limit) {
            scan(chunk);
        }
    }
    return _samples[best];
}

} // namespace Engine
