// A set of scene objects loaded together (the main scene, one level scene). Runs the lifecycle
// of its components and destroys objects at the end of the frame.
#pragma once

#include "engine/scene/GameObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {

class Services;

class Scene {
public:
    Scene(Services& services, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    Services& GetServices() const { return _services; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; children go with their parent.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Runs the deferred destructions now (end of frame, scene unload).
    void ProcessDestroyed();

    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    GameObject* FindObject(std::string_view name) const;

    // First component of the type in the scene, depth-first from the roots in creation order.
    template <class T> T* FindComponent(bool includeInactive = false) const {
        for (const auto& object : _objects) {
            if (IsLiveRoot(*object)) {
                if (T* found = object->GetComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& object : _objects) {
            if (IsLiveRoot(*object)) {
                for (T* c : object->GetComponentsInChildren<T>(includeInactive)) {
                    out.push_back(c);
                }
            }
        }
        return out;
    }

    // Changes whenever an object or component is created or destroyed or an object changes
    // parent or name, and is never the same for two scenes: a lookup kept with the revision it was made
    // at is still good while the revision has not moved.
    uint64_t Revision() const { return _revision; }
    // For searches that include inactive objects, a revision that moves only when a component
    // that is a T comes or goes, or an object holding components or children changes parent
    // (the order of a depth-first search). A list of one type kept by it outlives the level's
    // other changes (effects spawned, pickups destroyed). Watching T starts at the first
    // question; from then on each new or destroyed component is checked against it.
    template <class T> uint64_t RevisionOf() {
        return Watch(typeid(T), [](Component& c) { return GameObject::As<T>(&c) != nullptr; });
    }

    // While a batch is open, new components are not woken: a whole hierarchy is built first,
    // then Awake and OnEnable run in execution order. Batches nest.
    void BeginBatch();
    void EndBatch();

    void Update();
    void FixedUpdate();
    void LateUpdate();

private:
    friend class GameObject;
    void RegisterComponent(Component& component);
    // Brings a component in line with its object's activity: Awake, OnEnable or OnDisable.
    void SyncActivation(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void RunPendingStarts();
    // Runs fn on the started, enabled components of one hook list.
    template <class Fn> void ForEachStarted(std::vector<Component*>& list, Fn&& fn);
    void RebuildHookLists();
    // Debug builds: a type that overrides a frame hook without declaring it fails loudly.
    static void CheckFrameHooks(Component& component);
    // Clears every pointer to a destroyed component from the scene's lists; runs once per
    // batch of destruction, before the components are freed, so unloading stays linear.
    void ScrubDestroyed();
    void CompactComponents();
    // Drops the transform links of objects about to be freed.
    static void UnlinkDead(const std::vector<std::unique_ptr<GameObject>>& dead);
    static bool IsLiveRoot(const GameObject& object) {
        return !object.GetTransform().Parent() && !object._dead;
    }
    void Touch();
    // Touch for a change of parent: may reorder any type's search.
    void TouchOrder();
    uint64_t Watch(const std::type_info& type, bool (*matches)(Component&));
    void NoteWatched(Component& component);

    struct TypeWatch {
        const std::type_info* type;
        bool (*matches)(Component&);
        uint64_t revision;
    };

    Services& _services;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components; // in execution order, nulls compacted lazily
    // The components whose type uses each frame hook, in execution order; rebuilt from
    // _components before a pass when components came or went.
    std::vector<Component*> _updaters;
    std::vector<Component*> _fixedUpdaters;
    std::vector<Component*> _lateUpdaters;
    bool _hookListsStale = true;
    std::vector<Component*> _batchPending;
    std::vector<Component*> _startPending;
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    int _batchDepth = 0;
    bool _hasHoles = false;
    int _iterating = 0;
    uint64_t _revision = 0;
    std::vector<TypeWatch> _watches;
};

} // namespace Engine
