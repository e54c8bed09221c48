// The physics world: the service itself, registration of colliders and bodies, and building
// their Bullet objects. Syncing is in PhysicsSync.cpp, contacts in PhysicsContacts.cpp, queries in
// PhysicsQueries.cpp.
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/frame/FrameLoop.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Bullet's default margin swallows small shapes; keep it a fraction of the smallest extent.
constexpr float kDefaultMargin = 0.04f;
// Floor for radii and half extents, so a collider scaled to zero still gives Bullet a shape with
// some volume.
constexpr float kMinimumExtent = 1e-4f;

float MaxAbs(const Vec3& v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Makes the Bullet shape for a collider with the scale baked into its sizes, so the poses given to
// Bullet carry only position and rotation. A change of scale therefore needs a new shape, which is
// why the callers store the scale they built with.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, const Vec3& scale) {
    const Vec3 a = glm::abs(scale);
    switch (shape.kind) {
    case EColliderShape::Sphere: {
        const float r = std::max(shape.radius * MaxAbs(scale), kMinimumExtent);
        return std::make_unique<btSphereShape>(r);
    }
    case EColliderShape::Capsule: {
        const int axis = static_cast<int>(shape.direction);
        const float axisScale = a[axis];
        const float sideScale = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
        const float r = std::max(shape.radius * sideScale, kMinimumExtent);
        // Bullet wants the length between the cap centres, not the full height. Height 2 at axis
        // scale 2 with a radius of 1.5 leaves 4 - 3 = 1; a capsule shorter than its caps gets 0
        // and becomes a sphere.
        const float cylinder = std::max(shape.height * axisScale - 2.f * r, 0.f);
        std::unique_ptr<btCollisionShape> out;
        if (axis == 0) {
            out = std::make_unique<btCapsuleShapeX>(r, cylinder);
        } else if (axis == 2) {
            out = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        } else {
            out = std::make_unique<btCapsuleShape>(r, cylinder);
        }
        return out;
    }
    case EColliderShape::Box:
    default: {
        const Vec3 half = glm::max(shape.size * a * 0.5f, Vec3(kMinimumExtent));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin is capped at a fifth of the thinnest half extent: a half extent of 0.05 gives
        // 0.01, while one of 1 keeps the default 0.04.
        box->setMargin(std::min(kDefaultMargin, 0.2f * std::min({half.x, half.y, half.z})));
        return box;
    }
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(Services& services) : _services(services) {
    // Every layer collides with every other until SetLayerCollision says otherwise. The matrix is
    // filled before Impl exists, because Impl installs the pair filter.
    _layerMatrix.fill(kAllLayers);
    _impl = std::make_unique<Impl>(*this);
    _services.Register(*this);
}

PhysicsWorld::~PhysicsWorld() {
    // Another world may have taken the service slot since; only our own registration is withdrawn.
    if (_services.Find<PhysicsWorld>() == this) {
        _services.Unregister<PhysicsWorld>();
    }
    // Components may outlive the world (a scene unloaded after the service went away): cut them
    // loose so they never call into freed memory.
    for (auto& record : _impl->colliders) {
        record->collider->_world = nullptr;
        record->collider->_record = nullptr;
    }
    for (auto& record : _impl->bodies) {
        record->rigidbody->_world = nullptr;
        record->rigidbody->_record = nullptr;
    }
}

void PhysicsWorld::Attach(FrameLoop& loop) {
    // The hook captures a bare this, so the world has to exist for as long as the loop can run it.
    loop.AddHook(FramePhase::PhysicsStep, [this](float dt, float) { Step(dt); });
}

// Runs one simulation step in a fixed order: scene to Bullet, simulate, correct fast bodies, poses
// back to the scene, then contacts. A dt that is zero, negative, NaN or infinite leaves everything
// untouched.
void PhysicsWorld::Step(float dt) {
    if (!(dt > 0.f) || !std::isfinite(dt)) {
        return;
    }
    _impl->SyncFromScene();
    // Taken after the sync, which may have replaced or teleported bodies, and before Bullet
    // changes anything. ClampFastBodies sweeps from this pose to the one after the step.
    for (auto& record : _impl->bodies) {
        if (record->body) {
            record->velocityBeforeStep = FromBt(record->body->getLinearVelocity());
            record->poseBeforeStep = record->body->getWorldTransform();
        }
    }
    // One fixed step of exactly dt: no interpolation and no sub-steps, so runs repeat exactly.
    _impl->world.stepSimulation(dt, 0, dt);
    // Before any callback can remove a collider the list points at.
    _impl->SleepAfterStep();
    // The clamp must come before the write-back, or the scene would get the pose behind the
    // surface. Contacts come last, so their callbacks see the final poses.
    _impl->ClampFastBodies();
    _impl->WriteBack();
    _impl->UpdateContacts();
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    _gravity = gravity;
    _impl->world.setGravity(ToBt(gravity));
    // Bodies ignore the world's gravity and carry their own (see RebuildBody), so each existing
    // one has to be given the new value.
    for (auto& record : _impl->bodies) {
        if (record->body) {
            _impl->ApplyBodyProperties(*record);
        }
    }
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kPhysicsLayerCount || layerB < 0 || layerB >= kPhysicsLayerCount) {
        Log::Error("Physics: layer pair ({0}, {1}) is outside 0..31", layerA, layerB);
        return;
    }
    // The matrix stays symmetric: for the pair (2, 5), entry 2 changes layer 5's bit and entry 5
    // changes layer 2's. LayersCollide can then read either entry.
    if (collide) {
        _layerMatrix[layerA] |= LayerBit(layerB);
        _layerMatrix[layerB] |= LayerBit(layerA);
    } else {
        _layerMatrix[layerA] &= ~LayerBit(layerB);
        _layerMatrix[layerB] &= ~LayerBit(layerA);
    }
    // Existing broadphase pairs were accepted under the old matrix: make Bullet ask again.
    for (auto& record : _impl->colliders) {
        if (record->inBullet) {
            _impl->RemoveFromBullet(*record);
            _impl->AddToBullet(*record);
        }
    }
    for (auto& record : _impl->bodies) {
        if (record->inBullet) {
            _impl->RemoveFromBullet(*record);
            _impl->AddToBullet(*record);
        }
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kPhysicsLayerCount || layerB < 0 || layerB >= kPhysicsLayerCount) {
        return false;
    }
    return (_layerMatrix[layerA] & LayerBit(layerB)) != 0;
}

size_t PhysicsWorld::ColliderCount() const {
    return _impl->colliders.size();
}
size_t PhysicsWorld::BodyCount() const {
    return _impl->bodies.size();
}

void PhysicsWorld::Add(Collider& collider) {
    // Id 0 means never registered. Removal leaves the id alone, so a collider that is switched off
    // and on again returns to its old place in the order.
    if (collider._id == 0) {
        collider._id = _nextColliderId++;
    }
    _impl->AddCollider(collider);
}
void PhysicsWorld::Remove(Collider& collider) {
    _impl->RemoveCollider(collider);
}
void PhysicsWorld::Add(Rigidbody& body) {
    _impl->AddBody(body);
}
void PhysicsWorld::Remove(Rigidbody& body) {
    _impl->RemoveBody(body);
}
// Only sets a flag; the next SyncFromScene builds the shape. Several changes between two syncs
// thus cost one build. A collider that isn't registered has no record and is skipped.
void PhysicsWorld::MarkShapeDirty(Collider& collider) {
    if (collider._record) {
        collider._record->shapeDirty = true;
    }
}
// Like MarkShapeDirty, this defers the work: the Bullet body stays as it is until the next sync
// replaces it.
void PhysicsWorld::MarkBodyDirty(Rigidbody& body) {
    if (body._record) {
        body._record->rebuild = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Impl: registration

bool PhysicsWorld::Impl::Filter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                         btBroadphaseProxy* proxy1) const {
    auto* a = static_cast<btCollisionObject*>(proxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(proxy1->m_clientObject);
    auto* linkA = static_cast<const ObjectLink*>(a->getUserPointer());
    auto* linkB = static_cast<const ObjectLink*>(b->getUserPointer());
    // Objects without a link are not ours to judge and get no pairs.
    if (!linkA || !linkB) {
        return false;
    }
    return impl->PairAllowed(*linkA, *linkB);
}

// Runs while the owner is still being constructed and its pointer to this Impl is not yet set, so
// only plain owner state such as the gravity may be read here.
PhysicsWorld::Impl::Impl(PhysicsWorld& owner_) : owner(owner_) {
    filter.impl = this;
    // This callback replaces Bullet's own group and mask test, so PairAllowed alone decides which
    // pairs form.
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(owner.Gravity()));
    // Static boxes are re-bounded only when they move (we call updateSingleAabb then).
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // Every object leaves the Bullet world while its record still exists, since Bullet holds plain
    // pointers to the objects and their shapes.
    for (auto& record : colliders) {
        RemoveFromBullet(*record);
    }
    for (auto& record : bodies) {
        RemoveFromBullet(*record);
    }
}

void PhysicsWorld::Impl::AddCollider(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->link.collider = record.get();
    record->trigger = collider.IsTrigger();
    collider._record = record.get();
    // Inserts by id, so the list stays sorted without a sort: with 1 and 3 present, a returning 2
    // goes between them. OverlapSphere relies on this for the order of its results.
    auto at = std::upper_bound(colliders.begin(), colliders.end(), collider.Id(),
                               [](uint64_t id, const auto& r) { return id < r->collider->Id(); });
    colliders.insert(at, std::move(record));
}

// Takes the record out of each list that points at it before freeing it. A collider without a
// record is ignored, so removing twice does no harm.
void PhysicsWorld::Impl::RemoveCollider(Collider& collider) {
    ColliderRecord* record = collider._record;
    if (!record) {
        return;
    }
    RemoveFromBullet(*record);
    if (record->body) {
        std::erase(record->body->solids, record);
        record->body->rebuild = true;
    }
    if (record->awakeForStep) {
        // Woken by a query's sync between steps; the next step must not reach it.
        std::erase(awakeForStep, record);
    }
    // Cleared before the record is freed, so a nested call for the same collider finds nothing to
    // remove.
    collider._record = nullptr;
    std::erase_if(colliders, [record](const auto& r) { return r.get() == record; });
    // Last: the exit hooks may switch other colliders off, which lands back here.
    EndContactsOf(collider);
}

void PhysicsWorld::Impl::AddBody(Rigidbody& rigidbody) {
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rigidbody;
    record->link.body = record.get();
    rigidbody._record = record.get();
    bodies.push_back(std::move(record));
    // The new body may lie between existing colliders and the body they belong to now, so all
    // attachments are looked up again at the next sync.
    attachmentsDirty = true;
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody._record;
    if (!record) {
        return;
    }
    if (record->body) {
        // The velocities go back to the component, where RebuildBody picks them up if the body is
        // added again.
        rigidbody._velocity = FromBt(record->body->getLinearVelocity());
        rigidbody._angularVelocity = FromBt(record->body->getAngularVelocity());
    }
    RemoveFromBullet(*record);
    // Solids and triggers alike lose the body. They are marked for a new lookup and a new shape,
    // since a former solid now needs an object of its own or a place in another body's compound.
    for (auto& c : colliders) {
        if (c->body == record) {
            RemoveFromBullet(*c);
            c->body = nullptr;
            c->needsResolve = true;
            c->shapeDirty = true;
        }
    }
    // Open contacts outlive the body; only their pointers to it are cleared, so they don't dangle.
    for (auto& [key, contact] : contacts) {
        if (contact.bodyA == &rigidbody) {
            contact.bodyA = nullptr;
        }
        if (contact.bodyB == &rigidbody) {
            contact.bodyB = nullptr;
        }
    }
    rigidbody._record = nullptr;
    std::erase_if(bodies, [record](const auto& r) { return r.get() == record; });
    attachmentsDirty = true;
}

// ---------------------------------------------------------------------------------------------
// Impl: building Bullet objects

int PhysicsWorld::Impl::EffectiveLayer(const ColliderRecord& record) const {
    // A body's solid colliders share one Bullet object, so they block on the body's layer.
    if (record.body && !record.trigger) {
        return record.body->rigidbody->Object().Layer();
    }
    return record.collider->Object().Layer();
}

// Walks from the collider's own object up through its parents, so the nearest body wins. A
// Rigidbody without a record isn't registered and is passed over, which lets a collider fall
// through to a body higher up.
BodyRecord* PhysicsWorld::Impl::FindBodyFor(const Collider& collider) const {
    for (const Transform* t = &collider.Object().GetTransform(); t; t = t->Parent()) {
        for (const auto& component : t->Object().Components()) {
            if (auto* rigidbody = dynamic_cast<Rigidbody*>(component.get());
                rigidbody && rigidbody->_record) {
                return rigidbody->_record;
            }
        }
    }
    return nullptr;
}

// Moves colliders between bodies after the hierarchy or the set of bodies changed. It must run
// before shapes are built, because whether a collider gets its own object or joins a compound
// depends on the body found here.
void PhysicsWorld::Impl::ResolveAttachments() {
    for (auto& record : colliders) {
        if (!attachmentsDirty && !record->needsResolve) {
            continue;
        }
        record->needsResolve = false;
        BodyRecord* body = FindBodyFor(*record->collider);
        if (body == record->body) {
            continue;
        }
        // Its own object must go first: once it is a solid of a body, the compound stands in for
        // it, and both would collide at once.
        RemoveFromBullet(*record);
        if (record->body) {
            std::erase(record->body->solids, record.get());
            record->body->rebuild = true;
        }
        record->body = body;
        record->shapeDirty = true;
        // Triggers remember their body but stay out of its compound, so they keep their own object
        // and layer.
        if (body && !record->trigger) {
            // Keep children in id order so a body's shape is the same whatever enabled first.
            auto at =
                std::upper_bound(body->solids.begin(), body->solids.end(), record->collider->Id(),
                                 [](uint64_t id, const ColliderRecord* r) { return id < r->collider->Id(); });
            body->solids.insert(at, record.get());
            body->rebuild = true;
        }
    }
    attachmentsDirty = false;
}

btTransform PhysicsWorld::Impl::ColliderWorldPose(const Collider& collider) const {
    const Transform& t = collider.Object().GetTransform();
    return btTransform(ToBt(t.Rotation()), ToBt(t.TransformPoint(collider.Center())));
}

// Builds the separate Bullet object of a collider that stands alone or is a trigger. For a solid
// on a body it only requests a rebuild and leaves shapeDirty set, which tells RebuildBody to make
// the new shape.
void PhysicsWorld::Impl::BuildCollider(ColliderRecord& record) {
    if (record.body && !record.trigger) {
        // The body's compound still points at the old shape: the rebuild replaces both together.
        record.body->rebuild = true;
        return;
    }
    // Out of Bullet before the old shape goes, so nothing in Bullet points at freed memory.
    RemoveFromBullet(record);
    record.object.reset();
    const Transform& t = record.collider->Object().GetTransform();
    record.scale = t.LossyScale();
    // Stored so that the next sync sees no move and no change of scale.
    record.version = t.Version();
    record.shape = BuildShape(record.collider->Shape(), record.scale);
    record.shapeDirty = false;
    record.object = std::make_unique<btCollisionObject>();
    record.object->setCollisionShape(record.shape.get());
    record.object->setUserPointer(&record.link);
    int flags = record.object->getCollisionFlags();
    if (record.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (record.body) {
        // A trigger riding on a body: moved by us when the body moves, never simulated.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    record.object->setCollisionFlags(flags);
    record.object->setWorldTransform(ColliderWorldPose(*record.collider));
    AddToBullet(record);
    // New here: awake for its first step, so it meets what already sleeps around it.
    WakeForStep(record);
}

void PhysicsWorld::Impl::WakeForStep(ColliderRecord& record) {
    // The flag keeps a record from entering the list twice when several changes come before one
    // step.
    if (!record.object || record.awakeForStep) {
        return;
    }
    // Bullet skips a pair when both objects are inactive, so a moved trigger or static collider
    // must be awake for one step to meet a sleeping one.
    record.object->setActivationState(ACTIVE_TAG);
    record.awakeForStep = true;
    awakeForStep.push_back(&record);
}

void PhysicsWorld::Impl::SleepAfterStep() {
    // Undoes WakeForStep. The list holds plain pointers, which is why RemoveCollider erases its
    // record from it.
    for (ColliderRecord* record : awakeForStep) {
        record->awakeForStep = false;
        if (record->object) {
            record->object->setActivationState(ISLAND_SLEEPING);
        }
    }
    awakeForStep.clear();
}

void PhysicsWorld::Impl::AddToBullet(ColliderRecord& record) {
    if (record.inBullet || !record.object) {
        return;
    }
    // Remembers the layer it was added under; the next sync compares it and adds the object again
    // if it changed.
    record.layer = EffectiveLayer(record);
    const bool moving = record.body != nullptr;
    world.addCollisionObject(record.object.get(),
                             moving ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter);
    record.inBullet = true;
}

void PhysicsWorld::Impl::RemoveFromBullet(ColliderRecord& record) {
    if (record.inBullet && record.object) {
        world.removeCollisionObject(record.object.get());
    }
    record.inBullet = false;
}

void PhysicsWorld::Impl::AddToBullet(BodyRecord& record) {
    if (record.inBullet || !record.body) {
        return;
    }
    record.layer = record.rigidbody->Object().Layer();
    world.addRigidBody(record.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    record.inBullet = true;
    // Must follow the creation of the body and is repeated on each add, so damping, frozen axes
    // and gravity match the component.
    ApplyBodyProperties(record);
}

void PhysicsWorld::Impl::RemoveFromBullet(BodyRecord& record) {
    if (record.inBullet && record.body) {
        world.removeRigidBody(record.body.get());
    }
    record.inBullet = false;
}

// Replaces the Bullet body and its compound from scratch, keeping the velocity of the old one.
// Needed when solids come, go or move relative to the body; a mere change of scale goes through
// RefitBody. The new body starts at the object's current transform.
void PhysicsWorld::Impl::RebuildBody(BodyRecord& record) {
    Rigidbody& rb = *record.rigidbody;
    Vec3 velocity = rb._velocity;
    Vec3 angular = rb._angularVelocity;
    if (record.body) {
        velocity = FromBt(record.body->getLinearVelocity());
        angular = FromBt(record.body->getAngularVelocity());
    }
    // The old compound and child shapes are freed below, so Bullet must let go of the body first.
    RemoveFromBullet(record);
    const Transform& bodyTransform = rb.Object().GetTransform();
    const btTransform bodyPose = PoseOf(bodyTransform);
    const btTransform toBody = bodyPose.inverse();

    record.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(record.solids.size()));
    for (ColliderRecord* child : record.solids) {
        if (!child->shape || child->shapeDirty) {
            child->scale = child->collider->Object().GetTransform().LossyScale();
            child->shape = BuildShape(child->collider->Shape(), child->scale);
            child->shapeDirty = false;
        }
        // The collider's pose as seen from the body: with an unrotated body at (10, 0, 0) and a
        // collider centre at (10, 2, 0), the child sits at (0, 2, 0). SyncFromScene compares later
        // poses with this one to notice a real move.
        child->relative = toBody * ColliderWorldPose(*child->collider);
        child->version = child->collider->Object().GetTransform().Version();
        record.compound->addChildShape(child->relative, child->shape.get());
    }

    // Bullet takes mass 0 as immovable, which suits a kinematic body. The floor keeps a simulated
    // body with mass 0 from turning static.
    const float mass = rb._isKinematic ? 0.f : std::max(rb._mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    // Without child shapes the inertia stays zero, which Bullet treats as a body that torque can't
    // turn.
    if (mass > 0.f && record.compound->getNumChildShapes() > 0) {
        record.compound->calculateLocalInertia(mass, inertia);
    }
    // No motion state is given, so Bullet starts from m_startWorldTransform and WriteBack copies
    // the poses out.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, record.compound.get(), inertia);
    info.m_startWorldTransform = bodyPose;
    info.m_friction = 0.6f;
    info.m_restitution = 0.f;
    record.body = std::make_unique<btRigidBody>(info);
    record.body->setUserPointer(&record.link);
    // A simulated body never sleeps (its contacts drive the game); a kinematic one may, after
    // Bullet has seen it still for a while, and is woken whenever it is moved.
    if (!rb._isKinematic) {
        record.body->setActivationState(DISABLE_DEACTIVATION);
    }
    // Set before the body is added, or addRigidBody would give it the world's gravity.
    // ApplyBodyProperties sets the body's own instead.
    int flags = record.body->getFlags() | BT_DISABLE_WORLD_GRAVITY;
    record.body->setFlags(flags);
    if (rb._isKinematic) {
        record.body->setCollisionFlags(record.body->getCollisionFlags() |
                                       btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        record.body->setLinearVelocity(ToBt(velocity));
        record.body->setAngularVelocity(ToBt(angular));
    }
    record.version = bodyTransform.Version();
    record.rebuild = false;
    record.refit = false;
    AddToBullet(record);
}

// Swaps the shapes inside the existing compound, so the body keeps its identity, velocity and
// contacts. Slot i must match solids[i]; that holds because RebuildBody fills both in the same
// order and a change to the solids asks for a rebuild, which the sync handles first.
void PhysicsWorld::Impl::RefitBody(BodyRecord& record) {
    record.refit = false;
    const btTransform toBody = PoseOf(record.rigidbody->Object().GetTransform()).inverse();
    const int count = record.compound->getNumChildShapes();
    for (int i = 0; i < count && i < static_cast<int>(record.solids.size()); ++i) {
        ColliderRecord* child = record.solids[i];
        if (child->shapeDirty) {
            child->scale = child->collider->Object().GetTransform().LossyScale();
            std::unique_ptr<btCollisionShape> shape = BuildShape(child->collider->Shape(), child->scale);
            btCompoundShapeChild& slot = record.compound->getChildList()[i];
            // Bullet keeps the child's type and margin beside the pointer, so all three must
            // change together.
            slot.m_childShape = shape.get();
            slot.m_childShapeType = shape->getShapeType();
            slot.m_childMargin = shape->getMargin();
            child->shape = std::move(shape); // the old one is out of the compound now
            child->shapeDirty = false;
        }
        child->relative = toBody * ColliderWorldPose(*child->collider);
        child->version = child->collider->Object().GetTransform().Version();
        // Moves the compound's revision, so Bullet's cached pair algorithms see the new children.
        record.compound->updateChildTransform(i, child->relative, i + 1 == count);
    }
    const Rigidbody& rb = *record.rigidbody;
    if (!rb._isKinematic) {
        // A smaller shape turns more easily: the same mass, the inertia of the new shape.
        const float mass = std::max(rb._mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (count > 0) {
            record.compound->calculateLocalInertia(mass, inertia);
        }
        record.body->setMassProps(mass, inertia);
        // The inertia Bullet solves with is in world space and has to be derived again from the
        // new local one.
        record.body->updateInertiaTensor();
    }
    if (record.inBullet) {
        world.updateSingleAabb(record.body.get());
    }
}

// Copies damping, frozen axes and gravity from the component to Bullet. The Bullet body must
// exist; SetGravity and AddToBullet check that before calling.
void PhysicsWorld::Impl::ApplyBodyProperties(BodyRecord& record) {
    const Rigidbody& rb = *record.rigidbody;
    btRigidBody& body = *record.body;
    // Bullet damps as v *= (1 - d)^dt; this d gives v *= exp(-drag * dt).
    const float linear = 1.f - std::exp(-rb._drag);
    // For example a drag of 1 gives d = 0.632; after half a second the factor is 0.368^0.5 =
    // 0.607, which is exp(-0.5). Zero drag gives zero damping.
    const float angular = 1.f - std::exp(-rb._angularDrag);
    body.setDamping(linear, angular);
    // Bullet multiplies the effect of forces and impulses by these factors per world axis, so 0
    // blocks a frozen axis and 1 leaves it free.
    const auto factor = [](const AxisFlags& frozen) {
        return btVector3(frozen.x ? 0.f : 1.f, frozen.y ? 0.f : 1.f, frozen.z ? 0.f : 1.f);
    };
    body.setLinearFactor(factor(rb._constraints.freezePosition));
    body.setAngularFactor(factor(rb._constraints.freezeRotation));
    body.setGravity(rb._useGravity && !rb._isKinematic ? ToBt(owner.Gravity()) : btVector3(0, 0, 0));
}

} // namespace Engine
