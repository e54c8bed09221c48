// Nearest-object search over a sphere overlap.
#include "game/utilities/PhysicsExtensions.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace Game::Utilities {

// Scans the sphere's overlaps once and keeps a running best, replaced only by a nearer object.
Engine::GameObject* GetClosestSphereOverlapedTransform(Engine::PhysicsWorld& physics,
                                                       const Engine::Vec3& position, float radius,
                                                       Engine::LayerMask layerMask) {
    Engine::GameObject* closest = nullptr;
    // Has no meaning until closest is set; the null check lets the first collider in whatever its
    // distance.
    float best = 0.f;
    for (Engine::Collider* collider : physics.OverlapSphere(position, radius, layerMask)) {
        const Engine::Vec3 offset = collider->Object().GetTransform().Position() - position;
        // Squared lengths sort like lengths and need no root: an offset of (3, 4, 0) compares as
        // 25.
        const float distance = glm::dot(offset, offset);
        // Strictly smaller: on a tie the earlier collider stays.
        if (!closest || distance < best) {
            closest = &collider->Object();
            best = distance;
        }
    }
    return closest;
}

} // namespace Game::Utilities
