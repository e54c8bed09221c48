// What a contact callback receives: the other collider and, for collisions, where and how hard
// the two touched. Layer masks for queries live here too, as every contact user needs them.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Collider;
class Rigidbody;
class GameObject;

// One bit per physics layer (GameObject::Layer(), 0..31).
using LayerMask = uint32_t;
inline constexpr int kPhysicsLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < kPhysicsLayerCount ? (LayerMask(1) << layer) : 0u;
}

struct ContactPoint {
    Vec3 point{0.f};        // world position, halfway between the two surfaces
    Vec3 normal{0.f};       // unit, from the other collider towards this one (the way this one is pushed)
    float separation = 0.f; // negative while the shapes overlap
};

struct Collision {
    Collider* collider = nullptr;       // the other collider
    Collider* thisCollider = nullptr;   // ours, whose object (or body's object) is being told
    Rigidbody* rigidbody = nullptr;     // the other collider's body, if it has one
    std::vector<ContactPoint> contacts; // empty on exit
    // Our velocity minus the other's at the time of the step: the speed of the impact.
    Vec3 relativeVelocity{0.f};

    GameObject& Object() const; // the other collider's object
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;
};

// A collider outline segment for a debug renderer.
struct DebugLine {
    Vec3 from{0.f};
    Vec3 to{0.f};
    Color color{1.f};
};

} // namespace Engine
