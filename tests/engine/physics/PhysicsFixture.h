// A small physics test bench: a scene with the world service, helpers to place colliders and
// bodies, and a listener that writes down every contact hook it hears.
#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace PhysicsTest {

using namespace Engine;

// A shared bench for contact tests: Box and Ball place colliders in one scene, Steps advances it,
// and a Listener on any object keeps its hooks as "Hook:name" strings in order of arrival. The
// name is that of the other collider's object, which may be a child of the body. Entry collisions
// are also stored whole, so tests can look at contacts and velocities afterwards.
struct Listener : Component {
    std::vector<std::string> events;
    std::vector<Collision> collisions;
    // Optional; runs after the event is stored, so the callback already finds it in the list.
    std::function<void(const std::string&)> onEvent;
    void Note(const std::string& what, const Collider& other) {
        events.push_back(what + ":" + other.Object().Name());
        if (onEvent) {
            onEvent(what);
        }
    }
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        // Stored before Note, so onEvent can read it. Exits are not stored, which makes the size
        // of this list the number of collision entries.
        collisions.push_back(c);
        Note("CollisionEnter", *c.collider);
    }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : events) {
            // A prefix test: rfind from position 0 can match only at the start. The colon ends the
            // hook name, so object names never count.
            n += e.rfind(what + ":", 0) == 0 ? 1 : 0;
        }
        return n;
    }
};

struct PhysicsFixture : ::testing::Test {
    // Declared first because the world and the scene are built on it; members are destroyed in
    // reverse order, so it also outlives both.
    Services services;
    PhysicsWorld physics{services};
    Scene scene{services, "physics"};

    GameObject& Box(const std::string& name, Vec3 position, Vec3 size, bool trigger = false) {
        GameObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        auto& c = o.AddComponent<BoxCollider>();
        c.SetSize(size);
        c.SetIsTrigger(trigger);
        return o;
    }
    GameObject& Ball(const std::string& name, Vec3 position, float radius, bool gravity = true) {
        GameObject& o = scene.CreateObject(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<SphereCollider>().SetRadius(radius);
        o.AddComponent<Rigidbody>().SetUseGravity(gravity);
        return o;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            // Hooks run before the step, the same order as in the frame loop.
            scene.FixedUpdate();
            physics.Step(0.02f);
        }
    }
};

} // namespace PhysicsTest
