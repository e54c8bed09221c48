// The physics engine service: Bullet behind our own types. Create one per running game; it
// registers itself with the engine services so components find it, and Attach() makes the frame
// loop step it at the fixed step right after the scenes' FixedUpdate. After each step it writes
// the bodies' poses to their transforms and calls the contact hooks of Component.
//
// Contacts end when a collider is disabled, its object deactivated or destroyed: the exit hooks
// run right away, on the components that are still active and enabled (so a deactivated object's
// own components hear nothing, nor do objects already destroyed this frame). A contact never
// enters twice without an exit between.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

class Services;
class FrameLoop;
class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Services& services);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Adds the FramePhase::PhysicsStep hook. The world must outlive the loop's use of it.
    void Attach(FrameLoop& loop);
    // One simulation step of dt seconds followed by the contact callbacks.
    void Step(float dt);

    Vec3 Gravity() const { return _gravity; }
    void SetGravity(const Vec3& gravity);

    // The collision matrix: whether colliders on the two layers meet at all (contacts and
    // blocking). Everything meets everything by default. Queries use masks instead.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // Colliders overlapping the sphere, on the mask's layers, in creation order. Reads the
    // transforms as they are now, so it sees moves made since the last step.
    std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, LayerMask mask = kAllLayers,
                                         bool includeTriggers = true);
    // The nearest hit along the ray within maxDistance; the direction need not be unit length.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      LayerMask mask = kAllLayers, bool includeTriggers = false);

    // Collider outlines: static grey, triggers green, dynamic bodies blue, kinematic yellow.
    void DrawDebug(const std::function<void(const DebugLine&)>& line) const;

    size_t ColliderCount() const;
    size_t BodyCount() const;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void MarkShapeDirty(Collider& collider);
    void MarkBodyDirty(Rigidbody& body);

    Services& _services;
    Vec3 _gravity{0.f, -9.81f, 0.f};
    std::array<LayerMask, kPhysicsLayerCount> _layerMatrix;
    uint64_t _nextColliderId = 1;
    std::unique_ptr<Impl> _impl;
};

} // namespace Engine
