// Contact bookkeeping: which collider pairs touch after a step, and the enter/exit hooks that
// follow. Every hook may switch colliders off or on, so nothing here trusts state across a call.
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace Engine {

using namespace PhysicsDetail;

namespace {

// A new contact needs the shapes to touch; an existing one lasts while the points stay within
// Bullet's breaking distance. The gap between the two stops resting bodies from flickering.
constexpr float kTouchDistance = 0.005f;
// A gap of 0.01 therefore keeps a pair that touched last step, but is too wide to start a new
// contact.
constexpr float kKeepDistance = 0.02f;

// A link stands either for a whole body or for a single collider; a lone collider counts as having
// a body when its record follows one, as a body's trigger does.
bool HasBody(const ObjectLink& link) {
    return link.body || (link.collider && link.collider->body);
}
// Only a body link qualifies, so a trigger that follows a dynamic body gives false here.
bool IsDynamicBody(const ObjectLink& link) {
    return link.body && !link.body->rigidbody->IsKinematic();
}
bool IsTrigger(const ObjectLink& link) {
    return link.collider && link.collider->trigger;
}
// Reduces both kinds of link to the body behind them, so a body and its own trigger compare equal;
// nullptr means static.
const BodyRecord* BodyOf(const ObjectLink& link) {
    return link.body ? link.body : (link.collider ? link.collider->body : nullptr);
}

} // namespace

GameObject& Collision::Object() const {
    return collider->Object();
}

// Judges a pair of Bullet objects, before single colliders are known. CollidersMayMeet repeats the
// decision per collider and also asks whether anyone listens to a trigger.
bool PhysicsWorld::Impl::PairAllowed(const ObjectLink& a, const ObjectLink& b) const {
    if (!HasBody(a) && !HasBody(b)) {
        return false; // static against static never meets
    }
    if (BodyOf(a) && BodyOf(a) == BodyOf(b)) {
        return false; // a body's own trigger does not touch the body
    }
    // A body link uses the layer of the body's object for all its solids. A link without a body
    // must carry a collider, as it is dereferenced here.
    const int layerA = a.body ? a.body->rigidbody->Object().Layer() : EffectiveLayer(*a.collider);
    const int layerB = b.body ? b.body->rigidbody->Object().Layer() : EffectiveLayer(*b.collider);
    if (!owner.LayersCollide(layerA, layerB)) {
        return false;
    }
    if (!IsTrigger(a) && !IsTrigger(b)) {
        // Solid contacts need something that is simulated; kinematic and static pass through.
        return IsDynamicBody(a) || IsDynamicBody(b);
    }
    return true;
}

// Turns one side of a manifold point into a collider. For a body, childIndex picks from solids, so
// solids must stay in the order of the compound's children. An index outside the list falls back
// to the first solid: with three solids, both -1 and 5 give solids[0].
Collider* PhysicsWorld::Impl::Resolve(const ObjectLink& link, int childIndex) const {
    if (link.collider) {
        return link.collider->collider;
    }
    if (!link.body || link.body->solids.empty()) {
        return nullptr;
    }
    if (childIndex < 0 || childIndex >= static_cast<int>(link.body->solids.size())) {
        childIndex = 0;
    }
    return link.body->solids[childIndex]->collider;
}

// Linear velocity of the collider's body, or zero when it has none. After a step the solver has
// already changed the velocity of an impact, so beforeStep selects the value saved ahead of it.
Vec3 PhysicsWorld::Impl::BodyVelocity(const Collider& collider, bool beforeStep) const {
    const ColliderRecord* record = collider._record;
    if (record && record->body && record->body->body) {
        return beforeStep ? record->body->velocityBeforeStep
                          : FromBt(record->body->body->getLinearVelocity());
    }
    return Vec3(0.f);
}

namespace {

// The pairs touching after a step, ordered by key: sorted once per step instead of a tree.
const Touch* FindTouch(const std::vector<Touch>& touching, const PairKey& key) {
    // The binary search relies on touching being sorted by key. The returned pointer lasts only
    // until the vector is changed.
    auto it = std::lower_bound(touching.begin(), touching.end(), key,
                               [](const Touch& t, const PairKey& k) { return t.key < k; });
    return it != touching.end() && it->key == key ? &*it : nullptr;
}

} // namespace

// Compares the pairs touching now with the contacts kept from the last step. The contacts map is
// brought fully up to date before the first hook runs; then exits go out, then enters, then the
// triggers that were crossed within the step.
void PhysicsWorld::Impl::UpdateContacts() {
    // Gather every collider pair that touches now, ordered by id; a pair's points stay in the
    // order Bullet's manifolds list them.
    std::vector<TouchPoint>& points = touchPoints;
    // The buffer is a member because TellSide reads the points again during delivery, through each
    // touch's firstPoint and pointCount. It must not change until the enters are delivered.
    points.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const auto* linkA = static_cast<const ObjectLink*>(manifold->getBody0()->getUserPointer());
        const auto* linkB = static_cast<const ObjectLink*>(manifold->getBody1()->getUserPointer());
        if (!linkA || !linkB) {
            continue;
        }
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            Collider* a = Resolve(*linkA, point.m_index0);
            Collider* b = Resolve(*linkB, point.m_index1);
            if (!a || !b || a == b) {
                continue;
            }
            Vec3 normal = FromBt(point.m_normalWorldOnB); // on b, towards a
            // The lower id always becomes a, so a pair has one key whichever way round Bullet
            // lists it. With ids 9 and 4, collider 4 becomes a and the normal is negated, so that
            // it still points towards a.
            if (a->Id() > b->Id()) {
                std::swap(a, b);
                normal = -normal;
            }
            const PairKey key{a->Id(), b->Id()};
            // At this point contacts still holds the last step's pairs, which is what tells an
            // existing contact from a new one.
            const float limit = contacts.count(key) ? kKeepDistance : kTouchDistance;
            const float distance = point.getDistance();
            if (distance > limit) {
                continue;
            }
            const Vec3 mid =
                (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
            // The last value is the point's index before sorting. It is unique, so it settles the
            // order among points with equal keys.
            points.push_back({key, a, b, {mid, normal, distance}, points.size()});
        }
    }
    // Stable by the gathering order, without the buffer std::stable_sort allocates every step.
    std::sort(points.begin(), points.end(), [](const TouchPoint& x, const TouchPoint& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    touching.clear();
    // Equal keys are adjacent after the sort, so each pair becomes one run of points. Keys K1, K1,
    // K2 give a touch with first point 0 and count 2, then one with first point 2 and count 1.
    for (size_t i = 0; i < points.size(); ++i) {
        const TouchPoint& point = points[i];
        if (touching.empty() || touching.back().key != point.key) {
            touching.push_back({point.key, point.a, point.b, i, 0});
        }
        ++touching.back().pointCount;
    }
    // The layer matrix or a trigger switch may have changed since Bullet paired the objects.
    std::erase_if(touching, [this](const Touch& touch) { return !CollidersMayMeet(*touch.a, *touch.b); });

    // This has to run before ended contacts are erased below. SweptTriggers skips pairs found in
    // contacts; a trigger left during this step would otherwise get its normal exit and then a
    // second enter and exit.
    const std::vector<Touch> passedThrough = SweptTriggers(touching);

    // Ended contacts are copied out and delivered later, because a hook may change the map while
    // it is being walked.
    std::vector<Contact> ended;
    for (auto it = contacts.begin(); it != contacts.end();) {
        if (!FindTouch(touching, it->first)) {
            ended.push_back(it->second);
            it = contacts.erase(it);
        } else {
            ++it;
        }
    }
    // Keys are kept instead of iterators, as an exit or enter hook may erase a contact before its
    // own enter is due.
    std::vector<PairKey> started;
    for (const Touch& touch : touching) {
        const PairKey& key = touch.key;
        if (!contacts.count(key)) {
            Contact contact;
            contact.a = touch.a;
            contact.b = touch.b;
            contact.trigger = touch.a->IsTrigger() || touch.b->IsTrigger();
            // The bodies are stored with the contact, so that the exit is addressed to the same
            // bodies as the enter even if a collider is attached elsewhere by then.
            contact.bodyA = touch.a->AttachedRigidbody();
            contact.bodyB = touch.b->AttachedRigidbody();
            contacts.emplace(key, contact);
            started.push_back(key);
        }
    }
    for (const Contact& contact : ended) {
        DeliverExit(contact);
    }
    for (const PairKey& key : started) {
        DeliverEnter(key, FindTouch(touching, key));
    }
    // In and out within the step: an entry and an exit, in that order.
    for (const Touch& touch : passedThrough) {
        // An earlier hook may have taken either collider out of the world since the sweep.
        if (!touch.a->InWorld() || !touch.b->InWorld()) {
            continue;
        }
        const PairKey key{touch.a->Id(), touch.b->Id()};
        Contact contact;
        contact.a = touch.a;
        contact.b = touch.b;
        contact.trigger = true;
        contact.bodyA = touch.a->AttachedRigidbody();
        contact.bodyB = touch.b->AttachedRigidbody();
        // The contact is entered in the map for the length of the enter hook, so that
        // EndContactsOf can find it. If the pair is already there, it is left alone and gets no
        // second enter.
        if (!contacts.emplace(key, contact).second) {
            continue;
        }
        DeliverEnter(key, nullptr);
        // Looked up again because the enter hook may have ended the contact, in which case its
        // exit has already been delivered.
        auto it = contacts.find(key);
        if (it != contacts.end()) {
            // Copied and erased before the call, so a hook that switches one of the colliders off
            // finds no entry and cannot cause a second exit.
            const Contact entered = it->second;
            contacts.erase(it);
            DeliverExit(entered);
        }
    }
}

namespace {

// Collects the triggers met by one solid collider on its way through a step. needsCollision
// replaces Bullet's own group and mask test with the collider rules, so solids in the path are
// ignored and do not stop the sweep.
struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
    const PhysicsWorld::Impl* impl = nullptr;
    const Collider* mover = nullptr;
    std::vector<Collider*> hits;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* link = static_cast<const ObjectLink*>(object->getUserPointer());
        return link && link->collider && link->collider->trigger &&
               impl->CollidersMayMeet(*mover, *link->collider->collider);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        const auto* link = static_cast<const ObjectLink*>(result.m_hitCollisionObject->getUserPointer());
        // Bullet may report the same trigger more than once in a sweep; it is listed once.
        if (std::find(hits.begin(), hits.end(), link->collider->collider) == hits.end()) {
            hits.push_back(link->collider->collider);
        }
        return m_closestHitFraction; // keep at 1 so every trigger on the way is reported
    }
};

// Tells whether two objects touch at their present poses, using the same distance that starts a
// new contact.
struct OverlapProbe : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        touching = touching || point.getDistance() <= kTouchDistance;
        return 0;
    }
};

} // namespace

// Finds triggers that a fast body entered and left between two steps, which the manifolds cannot
// show. Each solid child is swept from its pose before the step to its pose after it, and triggers
// already known or still touched at the end are dropped.
std::vector<Touch> PhysicsWorld::Impl::SweptTriggers(const std::vector<Touch>& touching) {
    std::vector<Touch> out;
    for (const auto& record : bodies) {
        if (!record->body || record->rigidbody->IsKinematic() || record->solids.empty()) {
            continue;
        }
        // Only a body that moved more than half its smallest extent can skip a trigger.
        btVector3 min, max;
        record->compound->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 extent = max - min;
        // The extent is taken in the body's own space. A body measuring 1 by 2 by 0.4 is swept
        // only after moving more than 0.2 in the step.
        const float smallest = std::min({extent.x(), extent.y(), extent.z()});
        const btTransform& to = record->body->getWorldTransform();
        const btTransform& from = record->poseBeforeStep;
        if ((to.getOrigin() - from.getOrigin()).length() <= smallest * 0.5f) {
            continue;
        }
        for (ColliderRecord* child : record->solids) {
            // Bullet sweeps convex shapes only; for other shapes the cast gives null and the child
            // is skipped.
            auto* convex = dynamic_cast<btConvexShape*>(child->shape.get());
            const Collider* mover = child->collider;
            // The same test as TriggerSweep::needsCollision, used first so that the full sweep
            // runs only when a trigger it could report may be in the way.
            const auto heardTrigger = [this, mover](const btCollisionObject& object) {
                const auto* link = static_cast<const ObjectLink*>(object.getUserPointer());
                return link && link->collider && link->collider->trigger &&
                       CollidersMayMeet(*mover, *link->collider->collider);
            };
            if (!convex ||
                !SweepMayHit(*convex, from * child->relative, to * child->relative, heardTrigger)) {
                continue;
            }
            TriggerSweep sweep;
            sweep.impl = this;
            sweep.mover = child->collider;
            world.convexSweepTest(convex, from * child->relative, to * child->relative, sweep);
            for (Collider* trigger : sweep.hits) {
                Collider* a = child->collider;
                Collider* b = trigger;
                if (a->Id() > b->Id()) {
                    std::swap(a, b);
                }
                const PairKey key{a->Id(), b->Id()};
                // A pair touching now gets its enter from the normal path, and one in contacts
                // touched last step and gets its exit there.
                if (FindTouch(touching, key) || contacts.count(key)) {
                    continue;
                }
                // Still inside at the end of the step: the next step's contacts will report it.
                OverlapProbe probe;
                // The trigger's record can be used here because CollidersMayMeet refused colliders
                // without one during the sweep.
                world.contactPairTest(record->body.get(), trigger->_record->object.get(), probe);
                if (probe.touching) {
                    continue;
                }
                Touch touch;
                touch.key = key;
                touch.a = a;
                touch.b = b;
                out.push_back(touch);
            }
        }
    }
    return out;
}

// The rules for two single colliders, read from their present state. UpdateContacts applies them
// to existing contacts too, so a layer change or a lost listener ends the contact. A kinematic
// solid never meets a static solid, but it can meet a trigger.
bool PhysicsWorld::Impl::CollidersMayMeet(const Collider& a, const Collider& b) const {
    const ColliderRecord* ra = a._record;
    const ColliderRecord* rb = b._record;
    if (!ra || !rb) {
        return false;
    }
    if (!ra->body && !rb->body) {
        return false;
    }
    if (ra->body && ra->body == rb->body) {
        return false;
    }
    if (!owner.LayersCollide(EffectiveLayer(*ra), EffectiveLayer(*rb))) {
        return false;
    }
    if (!ra->trigger && !rb->trigger) {
        return (ra->body && !ra->body->rigidbody->IsKinematic()) ||
               (rb->body && !rb->body->rigidbody->IsKinematic());
    }
    // One listening side is enough; a trigger pair that nobody hears is not tracked at all.
    return HeardAsTrigger(*ra) || HeardAsTrigger(*rb);
}

namespace {

// Whether a component is enabled is not checked here; TellSide does that at delivery.
bool AnyHearsTriggers(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if (component->HearsTriggers()) {
            return true;
        }
    }
    return false;
}

} // namespace

bool PhysicsWorld::Impl::HeardAsTrigger(const ColliderRecord& record) const {
    // The same objects TellSide reaches: the collider's own, then its body's.
    const GameObject& own = record.collider->Object();
    if (AnyHearsTriggers(own)) {
        return true;
    }
    const GameObject* bodyObject = record.body ? &record.body->rigidbody->Object() : nullptr;
    return bodyObject && bodyObject != &own && AnyHearsTriggers(*bodyObject);
}

// Ends every contact the collider takes part in. All entries are erased before the first hook
// runs, so a nested call for the same collider cannot deliver them twice.
void PhysicsWorld::Impl::EndContactsOf(const Collider& collider) {
    std::vector<Contact> ended;
    for (auto it = contacts.begin(); it != contacts.end();) {
        if (it->second.a == &collider || it->second.b == &collider) {
            ended.push_back(it->second);
            it = contacts.erase(it);
        } else {
            ++it;
        }
    }
    for (const Contact& contact : ended) {
        DeliverExit(contact);
    }
}

// Tells side a, then side b, looking the contact up by key each time because a hook may end it. If
// a's hook does so, enteredB is still false: a gets its exit, and b hears neither enter nor exit.
void PhysicsWorld::Impl::DeliverEnter(const PairKey& key, const Touch* touch) {
    auto it = contacts.find(key);
    if (it == contacts.end()) {
        return; // ended by an earlier hook before anyone heard of it
    }
    // Mark before calling: a hook that switches a collider off must get the matching exit.
    it->second.enteredA = true;
    // A copy, since the hook may erase the map entry while TellSide is still using its values.
    const Contact contact = it->second;
    TellSide(*contact.a, contact.bodyA, *contact.b, contact.trigger, true, touch, false);
    it = contacts.find(key);
    if (it == contacts.end()) {
        return;
    }
    it->second.enteredB = true;
    TellSide(*contact.b, contact.bodyB, *contact.a, contact.trigger, true, touch, true);
}

// Only a side that was told of the enter hears the exit. Callers pass a copy whose map entry is
// already erased.
void PhysicsWorld::Impl::DeliverExit(const Contact& contact) {
    if (contact.enteredA) {
        TellSide(*contact.a, contact.bodyA, *contact.b, contact.trigger, false, nullptr, false);
    }
    if (contact.enteredB) {
        TellSide(*contact.b, contact.bodyB, *contact.a, contact.trigger, false, nullptr, true);
    }
}

// Calls the enter or exit hook on everything that listens for self. Stored normals point towards
// a, so the call for side b sets flipNormals.
void PhysicsWorld::Impl::TellSide(Collider& self, Rigidbody* body, Collider& other, bool trigger, bool enter,
                                  const Touch* touch, bool flipNormals) {
    // The listeners: the collider's object, then its body's object. Copied, since a hook may add
    // components.
    std::vector<Component*> listeners;
    GameObject& own = self.Object();
    for (const auto& component : own.Components()) {
        listeners.push_back(component.get());
    }
    // When the rigid body sits on the collider's own object, its components are already listed and
    // must not be told twice.
    if (body && &body->Object() != &own) {
        for (const auto& component : body->Object().Components()) {
            listeners.push_back(component.get());
        }
    }
    Collision collision;
    if (!trigger) {
        collision.collider = &other;
        collision.thisCollider = &self;
        collision.rigidbody = other.AttachedRigidbody();
        if (touch) {
            collision.contacts.reserve(touch->pointCount);
            for (size_t i = 0; i < touch->pointCount; ++i) {
                ContactPoint p = touchPoints[touch->firstPoint + i].point;
                if (flipNormals) {
                    // A normal of (0, 1, 0) pushes a upwards; b receives (0, -1, 0).
                    p.normal = -p.normal;
                }
                collision.contacts.push_back(p);
            }
        }
        // An enter uses the velocities from before the step, an exit the present ones. A body that
        // falls at 5 onto a static floor reports (0, -5, 0), not what the solver left of it.
        collision.relativeVelocity = BodyVelocity(self, enter) - BodyVelocity(other, enter);
    }
    // The state is checked just before each call, because an earlier listener's hook may have
    // disabled a later one.
    for (Component* listener : listeners) {
        // Objects on their way out (destroyed this frame, or a scene being torn down) hear nothing.
        if (!listener->IsActiveAndEnabled() || listener->Object().IsDestroyed()) {
            continue;
        }
        if (trigger) {
            enter ? listener->OnTriggerEnter(other) : listener->OnTriggerExit(other);
        } else {
            enter ? listener->OnCollisionEnter(collision) : listener->OnCollisionExit(collision);
        }
    }
}

} // namespace Engine
