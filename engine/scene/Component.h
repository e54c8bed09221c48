// Behaviour attached to a scene object. The scene calls the lifecycle hooks in this order:
// Awake (once, when the object is first active), OnEnable, Start (once, before the first
// Update), then every frame Update, every fixed step FixedUpdate, every frame LateUpdate;
// OnDisable when switched off and OnDestroy at the end of the frame it was destroyed in.
// Physics contacts arrive through the OnTrigger*/OnCollision* hooks.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class GameObject;
class Transform;
class Scene;
class Services;
class Collider;
struct Collision;

// The per-frame hooks a component type uses. The scene calls a hook only on the components
// whose type lists it: thousands of components do nothing per frame, and calling their empty
// hooks three times a frame was the largest single cost of a headless frame. A type that
// overrides Update, FixedUpdate or LateUpdate declares it once, beside the overrides:
//     static constexpr FrameHooks UsedFrameHooks = FrameHooks::Update | FrameHooks::LateUpdate;
// Subclasses inherit the declaration with the overrides; one adding a hook lists them all.
enum class FrameHooks : uint8_t {
    None = 0,
    Update = 1 << 0,
    FixedUpdate = 1 << 1,
    LateUpdate = 1 << 2,
    All = Update | FixedUpdate | LateUpdate,
};
constexpr FrameHooks operator|(FrameHooks a, FrameHooks b) {
    return static_cast<FrameHooks>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool Uses(FrameHooks set, FrameHooks hook) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(hook)) != 0;
}

class Component {
public:
    static constexpr FrameHooks UsedFrameHooks = FrameHooks::None;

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
    FrameHooks FrameHooksUsed() const { return _frameHooks; }
    // Whether the type overrides OnTriggerEnter or OnTriggerExit. The physics world skips the
    // work for trigger touches that no component on either side could hear.
    bool HearsTriggers() const { return _hearsTriggers; }
    // The component's own (most derived) type, read from its virtual table: no field to keep
    // in each of the thousands of components.
    const std::type_info& ExactType() const { return typeid(*this); }

    // Lower runs earlier among the components of one scene (Awake, Start, Update...).
    virtual int ExecutionOrder() const { return 0; }

protected:
    friend class GameObject;
    friend class Scene;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions note that they ran, so a type that overrides a hook without declaring
    // it is caught (see Scene::CheckFrameHooks) instead of silently never being called.
    virtual void Update() { _undeclaredHookReached = true; }
    virtual void FixedUpdate() { _undeclaredHookReached = true; }
    virtual void LateUpdate() { _undeclaredHookReached = true; }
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
    FrameHooks _frameHooks = FrameHooks::All; // set from the type by GameObject::AddComponent
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool _destroyed = false;
    // Bit fields keep the component at 24 bytes: there are thousands of them in a level.
    bool _destroyQueued : 1 = false;
    bool _undeclaredHookReached : 1 = false;
    bool _hearsTriggers : 1 = true; // set from the type by GameObject::AddComponent
};

// Read from the type where it is added, not declared: a listener can never be left out. Name
// lookup finds the class that last overrode the hook; an override out of reach (private) or
// overloaded counts as one.
template <class T> constexpr bool OverridesTriggerHooks() {
    if constexpr (requires {
                      &T::OnTriggerEnter;
                      &T::OnTriggerExit;
                  }) {
        using Base = void (Component::*)(Collider&);
        return !std::is_same_v<decltype(&T::OnTriggerEnter), Base> ||
               !std::is_same_v<decltype(&T::OnTriggerExit), Base>;
    } else {
        return true;
    }
}

} // namespace Engine
