// Keeping Bullet and the scene in step: before a step, attachments, shapes, layers and moved
// transforms go to Bullet; after it, our continuous detection and the bodies' poses come back.
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Recomputing a child's pose in its body's space after the body moved gives back the same pose
// up to rounding; only a real change may rebuild the body.
bool NearlyEqual(const btTransform& a, const btTransform& b) {
    constexpr float kTolerance = 1e-4f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kTolerance * kTolerance) {
        return false;
    }
    for (int row = 0; row < 3; ++row) {
        if ((a.getBasis()[row] - b.getBasis()[row]).length2() > kTolerance * kTolerance) {
            return false;
        }
    }
    return true;
}

} // namespace

void PhysicsWorld::Impl::SyncFromScene() {
    ResolveAttachments();
    for (auto& record : colliders) {
        if (record->trigger != record->collider->IsTrigger()) {
            continue; // re-registered by the collider itself
        }
        const Transform& t = record->collider->Object().GetTransform();
        const uint64_t version = t.Version();
        if (!record->shapeDirty && version != record->version && t.LossyScale() != record->scale) {
            record->shapeDirty = true;
            if (record->body && !record->trigger && record->body->body) {
                // Scaled, nothing else: the body is refitted below instead of built anew, so it
                // keeps its contacts (the shards of a broken wall shrink on every step).
                record->body->refit = true;
                continue;
            }
        }
        if (record->shapeDirty) {
            BuildCollider(*record);
            continue;
        }
        if (record->body && !record->trigger) {
            if (version != record->version) {
                // Moved relative to its body? Only then does the compound change.
                record->version = version;
                const btTransform relative =
                    PoseOf(record->body->rigidbody->Object().GetTransform()).inverse() *
                    ColliderWorldPose(*record->collider);
                if (!NearlyEqual(relative, record->relative)) {
                    record->body->rebuild = true;
                }
            }
            continue;
        }
        if (record->inBullet && record->layer != EffectiveLayer(*record)) {
            RemoveFromBullet(*record);
            AddToBullet(*record);
            WakeForStep(*record);
        }
        if (version != record->version && record->object) {
            record->version = version;
            WakeForStep(*record);
            record->object->setWorldTransform(ColliderWorldPose(*record->collider));
            if (record->inBullet) {
                world.updateSingleAabb(record->object.get());
            }
        }
    }
    for (auto& record : bodies) {
        if (record->rebuild || !record->body) {
            RebuildBody(*record);
            continue;
        }
        if (record->refit) {
            RefitBody(*record);
        }
        if (record->layer != record->rigidbody->Object().Layer()) {
            RemoveFromBullet(*record);
            AddToBullet(*record);
        }
        const Transform& t = record->rigidbody->Object().GetTransform();
        if (t.Version() != record->version) {
            // Someone moved the object: a kinematic body follows (Bullet derives its velocity from
            // the move), a dynamic one is teleported.
            record->version = t.Version();
            const btTransform pose = PoseOf(t);
            record->body->activate(true);
            record->body->setWorldTransform(pose);
            if (!record->rigidbody->_isKinematic) {
                record->body->setInterpolationWorldTransform(pose);
            }
            world.updateSingleAabb(record->body.get());
        }
    }
}

namespace {

struct SolidSweep : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    const BodyRecord* mover = nullptr;
    btVector3 motion{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* link = static_cast<const ObjectLink*>(object->getUserPointer());
        if (!link || link->body == mover || !object->hasContactResponse()) {
            return false;
        }
        return impl->PairAllowed(mover->link, *link);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Sliding along or moving away from a surface (resting on the floor) is no impact.
        if (normal.dot(motion) >= -1e-3f * motion.length()) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        return result.m_hitFraction;
    }
};

} // namespace

void PhysicsWorld::Impl::ClampFastBodies() {
    for (auto& record : bodies) {
        const Rigidbody& rb = *record->rigidbody;
        if (!record->body || rb.IsKinematic() || rb.CollisionDetection() == ECollisionDetection::Discrete ||
            record->solids.empty()) {
            continue;
        }
        btVector3 min, max;
        record->compound->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 extent = max - min;
        const float smallest = std::min({extent.x(), extent.y(), extent.z()});
        const btTransform from = record->poseBeforeStep;
        const btTransform to = record->body->getWorldTransform();
        const btVector3 motion = to.getOrigin() - from.getOrigin();
        const float distance = motion.length();
        if (distance <= smallest * 0.5f) {
            continue;
        }
        float fraction = 1.f;
        for (ColliderRecord* child : record->solids) {
            auto* convex = dynamic_cast<btConvexShape*>(child->shape.get());
            if (!convex) {
                continue;
            }
            SolidSweep sweep;
            sweep.impl = this;
            sweep.mover = record.get();
            sweep.motion = motion;
            world.convexSweepTest(convex, from * child->relative, to * child->relative, sweep);
            fraction = std::min(fraction, static_cast<float>(sweep.m_closestHitFraction));
        }
        if (fraction < 1.f) {
            // Stop just short of the surface; the next step's contacts do the bouncing.
            const float back = std::min(fraction, 0.01f / distance);
            btTransform clamped = to;
            clamped.setOrigin(from.getOrigin() + motion * (fraction - back));
            record->body->setWorldTransform(clamped);
            record->body->setInterpolationWorldTransform(clamped);
            world.updateSingleAabb(record->body.get());
        }
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& record : bodies) {
        if (!record->body || record->rigidbody->_isKinematic) {
            continue;
        }
        Transform& t = record->rigidbody->Object().GetTransform();
        const btTransform& pose = record->body->getWorldTransform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        record->version = t.Version();
        for (ColliderRecord* child : record->solids) {
            child->version = child->collider->Object().GetTransform().Version();
        }
    }
}

} // namespace Engine
