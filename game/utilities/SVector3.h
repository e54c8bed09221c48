// A three-float vector as configuration records store it.
#pragma once

#include "engine/core/Math.h"

namespace Game::Utilities {

// Holds three floats that convert implicitly to and from the engine's vector, so records can store
// this type while the maths works on Engine::Vec3. A default-constructed value is the zero vector,
// and Visit hands the fields to a visitor one by one under their stored keys.
struct SVector3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;

    SVector3() = default;
    SVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Deliberately usable as an implicit conversion: an Engine::Vec3 can be assigned to a record's
    // field without a cast.
    SVector3(const Engine::Vec3& v) : x(v.x), y(v.y), z(v.z) {}
    operator Engine::Vec3() const { return {x, y, z}; }
    // Compares the floats exactly, with no tolerance: results that differ only by rounding are
    // unequal, and a vector holding a NaN is not even equal to itself.
    bool operator==(const SVector3&) const = default;

    // The fields are passed as lvalues, so one function can serve a visitor that reads them and
    // one that fills them in. The keys are the stored names; changing one changes the record
    // format.
    template <class V> void Visit(V& v) {
        v("x", x);
        v("y", y);
        v("z", z);
    }
};

} // namespace Game::Utilities
