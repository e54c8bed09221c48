// A node of the scene: a name, a tag, a physics layer, an active flag, a transform and its
// components. Objects are owned by their scene; destroying one takes effect at the end of the
// frame.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

class Scene;

// Shared with holders of raw pointers into an object (tweens keep Transform pointers): `alive`
// turns false when the object is destroyed (end of frame, scene unload); `destroyRequested`
// follows the object's IsDestroyed() from the moment it is asked for, so a holder checking
// every frame reads one small block instead of the object too.
struct ObjectLifetime {
    bool alive = true;
    bool destroyRequested = false;
    bool Gone() const { return !alive || destroyRequested; }
};

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    // Renaming moves the scene's revision: lookups by name are cached by it.
    void SetName(std::string name);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    // Whether a pass that sleeps on the change stamp reads this object: it or its parent was
    // watched (Transform::WatchScale). Only then do its activity, its components and its place
    // in the tree move the stamp; the world's churn (effects spawned, pickups switched off)
    // leaves such passes asleep.
    bool Watched() const {
        return _transform.ScaleWatched() || (_transform.Parent() && _transform.Parent()->ScaleWatched());
    }
    bool IsDestroyed() const { return _destroyRequested; }
    // Made on first use. Not a component: asking for it changes nothing a search of the scene
    // could see, so caches kept by the scene's revision stay good.
    const std::shared_ptr<ObjectLifetime>& Lifetime();

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        ref._frameHooks = T::UsedFrameHooks;
        ref._hearsTriggers = OverridesTriggerHooks<T>();
        Attach(std::move(component));
        return ref;
    }
    // The type behind the pointer is not known here, so every hook is called.
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    // The component as a T, or null. A final type has no subclasses, so the exact type answers
    // with one comparison; any other type (a base class, an interface)
    // needs dynamic_cast, which walks the class graph comparing type names.
    template <class T> static T* As(Component* component) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            return &component->ExactType() == &typeid(T) ? static_cast<T*>(component) : nullptr;
        } else if constexpr (std::is_base_of_v<T, Component>) {
            return component;
        } else {
            // Where a T lies inside an object depends only on the object's own type: the cast is
            // made once per type and its offset remembered (per thread, as scenes may be built
            // on workers). A whole-level search is then a table lookup per component.
            constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
            thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
            auto [it, fresh] = offsets.try_emplace(&component->ExactType(), kNotA);
            if (fresh) {
                if (T* cast = dynamic_cast<T*>(component)) {
                    it->second =
                        reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component);
                }
            }
            return it->second == kNotA
                       ? nullptr
                       : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + it->second);
        }
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : _components) {
            if (T* typed = As<T>(c.get()); typed && !c->IsDestroyed()) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (T* typed = As<T>(c.get()); typed && !c->IsDestroyed()) {
                out.push_back(typed);
            }
        }
        return out;
    }
    // Depth-first, this object first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        return FindInSubtree<T>(includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        if (includeInactive || ActiveInHierarchy()) {
            CollectInSubtree<T>(out, includeInactive);
        }
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t; t = t->Parent()) {
            if (T* found = t->Object().GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Called by Transform when the parent changes (activity may change with it).
    void OnParentChanged();

private:
    friend class Scene;
    friend class Component;

    // The walks below start at an object known to be active in the hierarchy (or with inactive
    // ones included), so each child only needs its own flag: no walk back up per object.
    template <class T> T* FindInSubtree(bool includeInactive) const {
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : _transform.Children()) {
            const GameObject& object = child->Object();
            if (includeInactive || object._activeSelf) {
                if (T* found = object.FindInSubtree<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T> void CollectInSubtree(std::vector<T*>& out, bool includeInactive) const {
        for (const auto& c : _components) {
            if (T* typed = As<T>(c.get()); typed && !c->IsDestroyed()) {
                out.push_back(typed);
            }
        }
        for (Transform* child : _transform.Children()) {
            const GameObject& object = child->Object();
            if (includeInactive || object._activeSelf) {
                object.CollectInSubtree<T>(out, includeInactive);
            }
        }
    }

    Component& Attach(std::unique_ptr<Component> component);
    // Brings every component of this subtree in line with its activity (Awake/OnEnable/OnDisable).
    void RefreshActivation();
    // Recomputes the kept hierarchy activity of this subtree after a change of an active flag or
    // a parent, before any callback can ask for it. Below an object whose activity stayed the
    // same nothing changed either.
    void UpdateActiveInHierarchy();

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    // This flag and every ancestor's: asked for by every activation, search and hook, and kept
    // instead of walked up the parent chain each time.
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _dead = false; // destruction callbacks ran; freed at the end of ProcessDestroyed
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<ObjectLifetime> _lifetime;
};

} // namespace Engine
