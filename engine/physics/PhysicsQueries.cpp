// Queries against the colliders: sphere overlaps (exact, on the transforms as they are now) and
// raycasts (through Bullet, after bringing it up to date).
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// A collider measured in world space, with its scale already folded into the sizes, so the
// distance test needs no transform. ToWorld fills only the fields that belong to the kind; read
// the others for no other kind.
struct WorldShape {
    EColliderShape kind;
    Vec3 centre;
    Quat rotation;
    Vec3 halfExtents;  // box
    float radius;      // sphere, capsule
    Vec3 axis;         // capsule: unit
    float halfSegment; // capsule: half the length between the cap centres
};

WorldShape ToWorld(const Collider& collider) {
    const Transform& t = collider.Object().GetTransform();
    const ColliderShape shape = collider.Shape();
    // Mirrored objects have negative scale; the sizes need magnitudes, or a box would get negative
    // half extents and its clamp range would be inverted.
    const Vec3 scale = glm::abs(t.LossyScale());
    WorldShape out{};
    out.kind = shape.kind;
    out.centre = t.TransformPoint(collider.Center());
    out.rotation = t.Rotation();
    switch (shape.kind) {
    case EColliderShape::Box:
        out.halfExtents = shape.size * scale * 0.5f;
        break;
    case EColliderShape::Sphere:
        // A sphere stays a sphere under uneven scale: the largest axis wins, so radius 0.5 at
        // scale (1, 2, 3) becomes 1.5. BuildShape uses the same rule, which keeps overlaps and
        // raycasts in agreement.
        out.radius = shape.radius * std::max({scale.x, scale.y, scale.z});
        break;
    case EColliderShape::Capsule: {
        const int axis = static_cast<int>(shape.direction);
        // The two axes across the capsule set its radius, the one along it sets its height. With
        // direction 1, radius 0.5, height 2 and scale (1, 2, 3), the radius is 0.5 * 3 = 1.5 and
        // the half segment 2 * 2 * 0.5 - 1.5 = 0.5. A capsule shorter than its caps clamps to 0
        // and acts as a sphere.
        out.radius = shape.radius * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        out.halfSegment = std::max(shape.height * scale[axis] * 0.5f - out.radius, 0.f);
        Vec3 local(0.f);
        local[axis] = 1.f;
        out.axis = out.rotation * local;
        break;
    }
    }
    return out;
}

float SquaredDistanceToShape(const WorldShape& s, const Vec3& p) {
    switch (s.kind) {
    case EColliderShape::Box: {
        // In the box's own frame the nearest point is a plain clamp per axis. For half extents (1,
        // 1, 1) and local point (3, 0.5, 0) the clamp gives (1, 0.5, 0), so the squared distance
        // is 4; a point inside gives 0.
        const Vec3 local = glm::inverse(s.rotation) * (p - s.centre);
        const Vec3 clamped = glm::clamp(local, -s.halfExtents, s.halfExtents);
        const Vec3 d = local - clamped;
        return glm::dot(d, d);
    }
    case EColliderShape::Sphere: {
        const float d = std::max(glm::length(p - s.centre) - s.radius, 0.f);
        return d * d;
    }
    case EColliderShape::Capsule:
    default: {
        // Nearest point on the segment between the cap centres; from there on it is the sphere
        // case.
        const float along = std::clamp(glm::dot(p - s.centre, s.axis), -s.halfSegment, s.halfSegment);
        const float d = std::max(glm::length(p - (s.centre + s.axis * along)) - s.radius, 0.f);
        return d * d;
    }
    }
}

// A sphere around the collider that contains it, from the cached world matrix: cheap enough to
// throw out most colliders before the exact test.
bool MayOverlap(const Collider& collider, const Vec3& centre, float radius) {
    const Mat4& m = collider.Object().GetTransform().LocalToWorld();
    const float scale =
        std::sqrt(std::max({glm::dot(Vec3(m[0]), Vec3(m[0])), glm::dot(Vec3(m[1]), Vec3(m[1])),
                            glm::dot(Vec3(m[2]), Vec3(m[2]))}));
    const ColliderShape shape = collider.Shape();
    float bound = 0.f;
    switch (shape.kind) {
    case EColliderShape::Box:
        bound = 0.5f * glm::length(shape.size);
        break;
    case EColliderShape::Sphere:
        bound = shape.radius;
        break;
    case EColliderShape::Capsule:
        // The farthest point from the centre is the tip of a cap, or the side when the height is
        // less than the diameter.
        bound = std::max(shape.radius, 0.5f * shape.height);
        break;
    }
    const Vec3 world = Vec3(m * Vec4(collider.Center(), 1.f));
    const float reach = bound * scale + radius;
    const Vec3 d = world - centre;
    // The slack keeps rounding from rejecting a collider that just touches; the added constant
    // still helps when the reach is zero.
    return glm::dot(d, d) <= reach * reach * 1.0001f + 1e-6f;
}

// Keeps the nearest hit of one ray. Bullet asks needsCollision per object first, then reports hits
// through addSingleResult, so objects without a link are gone before the link is dereferenced
// there.
struct RayCallback : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    LayerMask mask = kAllLayers;
    bool includeTriggers = false;
    Collider* hit = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* link = static_cast<const ObjectLink*>(object->getUserPointer());
        if (!link) {
            return false;
        }
        if (link->collider) {
            if (link->collider->trigger && !includeTriggers) {
                return false;
            }
            return (mask & LayerBit(impl->EffectiveLayer(*link->collider))) != 0;
        }
        // No collider in the link means a body's compound, which holds only solid colliders and is
        // filtered by the body's layer.
        return link->body && (mask & LayerBit(link->body->rigidbody->Object().Layer())) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        auto* link = static_cast<const ObjectLink*>(result.m_collisionObject->getUserPointer());
        // For a compound, Bullet passes the index of the child that was hit in m_triangleIndex; -1
        // means there was no such detail.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        // Lowering the closest fraction makes Bullet skip anything farther along the ray, so the
        // last hit stored is the nearest.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = impl->Resolve(*link, child);
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

} // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, LayerMask mask,
                                                   bool includeTriggers) {
    std::vector<Collider*> out;
    // The negated comparison also rejects NaN. Radius 0 is allowed and asks which colliders
    // contain the point.
    if (!(radius >= 0.f) || !std::isfinite(radius) || !std::isfinite(centre.x) || !std::isfinite(centre.y) ||
        !std::isfinite(centre.z)) {
        return out;
    }
    // Records are kept in id order, which is the promised result order.
    for (const auto& record : _impl->colliders) {
        const Collider& collider = *record->collider;
        if ((!includeTriggers && collider.IsTrigger()) || !(mask & LayerBit(collider.Object().Layer()))) {
            continue;
        }
        // The cheap bound runs first, so ToWorld is computed only for colliders near the sphere.
        // Touching counts as overlapping.
        if (MayOverlap(collider, centre, radius) &&
            SquaredDistanceToShape(ToWorld(collider), centre) <= radius * radius) {
            out.push_back(record->collider);
        }
    }
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask mask, bool includeTriggers) {
    const float length = glm::length(direction);
    // The direction may have any length but zero. An infinite maxDistance passes here and is cut
    // to a finite reach below, because Bullet needs a real end point.
    if (!(length > 0.f) || !std::isfinite(length) || !(maxDistance > 0.f)) {
        return std::nullopt;
    }
    // Moved, rebuilt or rescaled objects must reach Bullet before the ray does, and the bounds
    // must follow, since the broadphase picks its candidates by them.
    _impl->SyncFromScene();
    _impl->world.updateAabbs();
    const Vec3 unit = direction / length;
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * reach);
    RayCallback callback;
    callback.impl = _impl.get();
    callback.mask = mask;
    callback.includeTriggers = includeTriggers;
    _impl->world.rayTest(from, to, callback);
    if (!callback.hit) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.collider = callback.hit;
    // The fraction runs from 0 at the origin to 1 at the end of the ray: with a reach of 50, a
    // fraction of 0.2 is a distance of 10.
    hit.distance = callback.m_closestHitFraction * reach;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(FromBt(callback.normal));
    return hit;
}

} // namespace Engine
