// Private to engine/physics: the Bullet side of PhysicsWorld. Only the .cpp files of this folder
// include it, so no other part of the engine or the game sees a Bullet header.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {
namespace PhysicsDetail {

struct BodyRecord;
struct ColliderRecord;

// What a Bullet collision object's user pointer points at: exactly one of the two is set.
struct ObjectLink {
    BodyRecord* body = nullptr;         // the compound of a body's solid colliders
    ColliderRecord* collider = nullptr; // a static collider or a trigger, each its own object
};

struct ColliderRecord {
    Collider* collider = nullptr;
    BodyRecord* body = nullptr; // the attached body, or none for a static collider
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // statics and triggers only
    ObjectLink link;
    btTransform relative = btTransform::getIdentity(); // pose in the body's space (solid ones)
    Vec3 scale{1.f};                                   // lossy scale the shape was built with
    uint64_t version = 0;                              // transform version last synced
    int layer = 0;                                     // layer the Bullet object was added with
    bool needsResolve = true;                          // which body it belongs to is not known yet
    bool shapeDirty = true;
    bool inBullet = false;
    bool trigger = false;      // as built; a change re-registers the collider
    bool awakeForStep = false; // woken for this step (moved or new), asleep again after it
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    ObjectLink link;
    std::vector<ColliderRecord*> solids; // in child-index order
    uint64_t version = 0;
    Vec3 velocityBeforeStep{0.f}; // impacts are measured before the solver stops them
    btTransform poseBeforeStep = btTransform::getIdentity(); // for the sweep against triggers
    int layer = 0;
    bool rebuild = true; // compound, mass or flags changed
    bool refit = false;  // only the scale of solid children changed: new shapes, same body
    bool inBullet = false;
};

// Colliders of one contact, lower id first.
using PairKey = std::pair<uint64_t, uint64_t>;

struct Contact {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    Rigidbody* bodyA = nullptr; // bodies at entry time; cleared when a body leaves the world
    Rigidbody* bodyB = nullptr;
    bool enteredA = false; // a's side has been told of the entry
    bool enteredB = false;
};

// A pair touching after a step. Its points are a run of the step's sorted point list, so no
// pair needs a list of its own.
struct Touch {
    PairKey key;
    Collider* a = nullptr;
    Collider* b = nullptr;
    size_t firstPoint = 0; // in PhysicsWorld::Impl::touchPoints
    size_t pointCount = 0;
};

// One manifold point of a pair, gathered before the pairs are grouped.
struct TouchPoint {
    PairKey key;
    Collider* a = nullptr;
    Collider* b = nullptr;
    ContactPoint point; // from b towards a
    size_t order = 0;   // as gathered: keeps a pair's points in Bullet's order when sorted
};

} // namespace PhysicsDetail

struct PhysicsWorld::Impl {
    struct Filter : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    };

    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    // Registration.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    // Brings Bullet in line with the scene: attachments, shapes, layers, transforms.
    void SyncFromScene();
    // Continuous detection: pulls a fast body back to where its sweep first met a solid collider.
    // Our own, as Bullet's motion clamping skips compound shapes, which every body here is.
    void ClampFastBodies();
    void WriteBack();
    void UpdateContacts();

    // Helpers.
    int EffectiveLayer(const PhysicsDetail::ColliderRecord& record) const;
    bool PairAllowed(const PhysicsDetail::ObjectLink& a, const PhysicsDetail::ObjectLink& b) const;
    bool CollidersMayMeet(const Collider& a, const Collider& b) const;
    // Whether a trigger touch of this collider would reach a component that overrides a trigger
    // hook (on the collider's object or its body's).
    bool HeardAsTrigger(const PhysicsDetail::ColliderRecord& record) const;
    Collider* Resolve(const PhysicsDetail::ObjectLink& link, int childIndex) const;
    PhysicsDetail::BodyRecord* FindBodyFor(const Collider& collider) const;
    void ResolveAttachments();
    void BuildCollider(PhysicsDetail::ColliderRecord& record);
    void RebuildBody(PhysicsDetail::BodyRecord& record);
    // A body whose children were scaled (a shrinking piece) keeps its Bullet body, its place in
    // the world and its contacts; only the children's shapes and poses in the compound are
    // replaced (and a simulated body's inertia).
    void RefitBody(PhysicsDetail::BodyRecord& record);
    void RemoveFromBullet(PhysicsDetail::ColliderRecord& record);
    void RemoveFromBullet(PhysicsDetail::BodyRecord& record);
    void AddToBullet(PhysicsDetail::ColliderRecord& record);
    void AddToBullet(PhysicsDetail::BodyRecord& record);
    void ApplyBodyProperties(PhysicsDetail::BodyRecord& record);
    // Static colliders and the triggers riding on bodies sleep in Bullet: a pair of two sleeping
    // objects is not tested again (nothing moved, its contacts stand) and a sleeping object's
    // bounds are not recomputed every step. We wake one for the step in which we move or add it.
    void WakeForStep(PhysicsDetail::ColliderRecord& record);
    void SleepAfterStep();
    // Whether a sweep of the shape from one pose to the other could meet a trigger that passes
    // the test: a look at bounds before the costly sweep. Triggers are static or ride on bodies
    // and are re-bounded whenever we move them, so their bounds in the broadphase are current.
    template <class Accept>
    bool SweepMayHit(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                     const Accept& accept) const;
    btTransform ColliderWorldPose(const Collider& collider) const;
    Vec3 BodyVelocity(const Collider& collider, bool beforeStep) const;

    // Contacts.
    // Triggers a fast body went right through within one step (not touching before or after).
    // `touching` is ordered by key.
    std::vector<PhysicsDetail::Touch> SweptTriggers(const std::vector<PhysicsDetail::Touch>& touching);
    void EndContactsOf(const Collider& collider);
    void DeliverEnter(const PhysicsDetail::PairKey& key, const PhysicsDetail::Touch* touch);
    void DeliverExit(const PhysicsDetail::Contact& contact);
    void TellSide(Collider& self, Rigidbody* body, Collider& other, bool trigger, bool enter,
                  const PhysicsDetail::Touch* touch, bool flipNormals);

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Filter filter;

    std::vector<std::unique_ptr<PhysicsDetail::ColliderRecord>> colliders; // by id
    std::vector<std::unique_ptr<PhysicsDetail::BodyRecord>> bodies;        // by enabling order
    std::map<PhysicsDetail::PairKey, PhysicsDetail::Contact> contacts;
    bool attachmentsDirty = false;
    std::vector<PhysicsDetail::ColliderRecord*> awakeForStep; // filled and emptied within Step
    // UpdateContacts' scratch, kept for their capacity: the step's points, sorted by pair, and
    // the touching pairs, which refer into the points.
    std::vector<PhysicsDetail::TouchPoint> touchPoints;
    std::vector<PhysicsDetail::Touch> touching;
};

template <class Accept>
bool PhysicsWorld::Impl::SweepMayHit(const btConvexShape& shape, const btTransform& from,
                                     const btTransform& to, const Accept& accept) const {
    // Bounds as Bullet's sweep takes them (the shape turning about its centre, moved along the
    // path), widened by more than the distance at which a sweep counts a touch.
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(from, to, 1.f, linear, angular);
    btTransform turning = btTransform::getIdentity();
    turning.setRotation(from.getRotation());
    btVector3 shapeMin, shapeMax;
    shape.calculateTemporalAabb(turning, btVector3(0, 0, 0), angular, 1.f, shapeMin, shapeMax);
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    btVector3 min = from.getOrigin();
    min.setMin(to.getOrigin());
    min += shapeMin - slack;
    btVector3 max = from.getOrigin();
    max.setMax(to.getOrigin());
    max += shapeMax + slack;
    struct Probe : btBroadphaseAabbCallback {
        const Accept* accept = nullptr;
        bool hit = false;
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            hit = hit || (*accept)(*object);
            return true;
        }
    };
    Probe probe;
    probe.accept = &accept;
    // The broadphase's own (slightly larger) bounds: nothing the sweep could reach is left out.
    const_cast<btDbvtBroadphase&>(broadphase).aabbTest(min, max, probe);
    return probe.hit;
}

namespace PhysicsDetail {
inline btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform PoseOf(const Transform& transform) {
    return btTransform(ToBt(transform.Rotation()), ToBt(transform.Position()));
}
} // namespace PhysicsDetail

} // namespace Engine
