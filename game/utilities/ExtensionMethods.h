// Small vector and number helpers shared across the game, and Consume: one step of at most
// `ability` towards covering `total`.
#pragma once

#include "engine/core/Math.h"

#include <cmath>

namespace Engine {
class GameObject;
}

namespace Game::Utilities {

struct ExtensionMethods {
    static bool IsValid(double v) { return std::isfinite(v); }
    static bool IsValid(float v) { return std::isfinite(v); }
    static bool IsValid(const Engine::Vec3& v) { return IsValid(v.x) && IsValid(v.y) && IsValid(v.z); }
    static Engine::Vec3 WithY(Engine::Vec3 v, float y) {
        v.y = y;
        return v;
    }
    static Engine::Vec3 WithZ(Engine::Vec3 v, float z) {
        v.z = z;
        return v;
    }
    // Destroys every child (at the end of the frame).
    static void RemoveChildren(Engine::GameObject& parent);
};

struct Utils {
    // sign(total) * min(ability, |total|); the sign of 0 counts as positive.
    static float Consume(float total, float ability) {
        const float sign = total >= 0.f ? 1.f : -1.f;
        return sign * std::min(ability, std::fabs(total));
    }
};

} // namespace Game::Utilities
