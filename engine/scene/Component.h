// Behaviour attached to a scene object. The scene calls the lifecycle hooks in this order:
// Awake (once, when the object is first active), OnEnable, Start (once, before the first
// Update), then every frame Update, every fixed step FixedUpdate, every frame LateUpdate;
// OnDisable when switched off and OnDestroy at the end of the frame it was destroyed in.
// Physics contacts arrive through the OnTrigger*/OnCollision* hooks.
#pragma once

#include <string>

namespace Engine {

class GameObject;
class Transform;
class Scene;
class Services;
class Collider;
struct Collision;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Object() const { return *_object; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Services& GetServices() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyed; }

    // Lower runs earlier among the components of one scene (Awake, Start, Update...).
    virtual int ExecutionOrder() const { return 0; }

protected:
    friend class GameObject;
    friend class Scene;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Contact callbacks, called by the physics world after each step on every component of the
    // object that owns the collider or its rigid body.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

private:
    GameObject* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool _destroyed = false;
};

} // namespace Engine
