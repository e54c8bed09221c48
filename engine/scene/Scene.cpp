// Component lifecycle and deferred destruction for one scene.
#include "engine/scene/Scene.h"

#include "engine/scene/ChangeStamp.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>

namespace Engine {

Scene::Scene(Services& services, std::string name) : _services(services), _name(std::move(name)) {
    Touch();
}

Scene::~Scene() {
    // Tear down like an unload: every object gets its OnDisable and OnDestroy.
    for (GameObject* root : RootObjects()) {
        Destroy(*root);
    }
    ProcessDestroyed();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    Touch();
    GameObject& object = *_objects.back();
    if (parent) {
        object.GetTransform().SetParent(parent, false);
    }
    return object;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : _objects) {
        if (IsLiveRoot(*object)) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

GameObject* Scene::FindObject(std::string_view name) const {
    for (const auto& object : _objects) {
        if (object->Name() == name && !object->_dead) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::Touch() {
    // One counter for every scene, so a scene loaded where an old one lived starts elsewhere.
    static std::atomic<uint64_t> revisions{0};
    _revision = revisions.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Scene::TouchOrder() {
    Touch();
    for (TypeWatch& watch : _watches) {
        watch.revision = _revision;
    }
}

uint64_t Scene::Watch(const std::type_info& type, bool (*matches)(Component&)) {
    for (const TypeWatch& watch : _watches) {
        if (watch.type == &type) {
            return watch.revision;
        }
    }
    // Never a value seen before for this scene: nothing kept from earlier can match it.
    _watches.push_back({&type, matches, _revision});
    return _revision;
}

void Scene::NoteWatched(Component& component) {
    for (TypeWatch& watch : _watches) {
        if (watch.matches(component)) {
            watch.revision = _revision;
        }
    }
}

void Scene::RegisterComponent(Component& component) {
    Touch();
    if (component._object->Watched()) {
        ChangeStamp::Advance();
    }
    NoteWatched(component);
    const int order = component.ExecutionOrder();
    auto at = std::upper_bound(_components.begin(), _components.end(), order,
                               [](int o, const Component* c) { return c && o < c->ExecutionOrder(); });
    // Holes compare as "not less", so upper_bound may stop early at one; that only affects
    // placement among equal orders, never the order between different ones.
    _components.insert(at, &component);
    _hookListsStale = true;
    if (_batchDepth > 0) {
        _batchPending.push_back(&component);
    } else {
        SyncActivation(component);
    }
}

void Scene::SyncActivation(Component& c) {
    if (_batchDepth > 0 || c._destroyed) {
        return;
    }
    const bool objectActive = c._object->ActiveInHierarchy();
    if (objectActive && !c._awoken && !c._object->_destroyRequested) {
        c._awoken = true;
        c.Awake();
        if (c._destroyed) {
            return;
        }
    }
    const bool shouldBeEnabled = c._awoken && objectActive && c._enabled && !c._object->_destroyRequested;
    if (shouldBeEnabled && !c._enabledCalled) {
        c._enabledCalled = true;
        if (!c._started) {
            _startPending.push_back(&c);
        }
        c.OnEnable();
    } else if (!shouldBeEnabled && c._enabledCalled) {
        c._enabledCalled = false;
        c.OnDisable();
    }
}

void Scene::BeginBatch() {
    ++_batchDepth;
}

void Scene::EndBatch() {
    HATCHLING_ASSERT(_batchDepth > 0, "EndBatch without BeginBatch");
    if (--_batchDepth > 0) {
        return;
    }
    std::vector<Component*> pending = std::move(_batchPending);
    _batchPending.clear();
    std::stable_sort(pending.begin(), pending.end(), [](const Component* a, const Component* b) {
        return a->ExecutionOrder() < b->ExecutionOrder();
    });
    // Every Awake of the batch runs before any OnEnable, so components may find each other.
    for (Component* c : pending) {
        if (!c->_destroyed && !c->_awoken && !c->_object->_destroyRequested &&
            c->_object->ActiveInHierarchy()) {
            c->_awoken = true;
            c->Awake();
        }
    }
    for (Component* c : pending) {
        SyncActivation(*c);
    }
}

void Scene::RunPendingStarts() {
    // Start may enable further components; their Start runs in the same pass.
    for (int pass = 0; pass < 16 && !_startPending.empty(); ++pass) {
        std::vector<Component*> pending = std::move(_startPending);
        _startPending.clear();
        std::stable_sort(pending.begin(), pending.end(), [](const Component* a, const Component* b) {
            return a->ExecutionOrder() < b->ExecutionOrder();
        });
        for (Component* c : pending) {
            if (!c->_started && c->_enabledCalled && !c->_destroyed) {
                c->_started = true;
                c->Start();
                CheckFrameHooks(*c);
            }
        }
    }
}

void Scene::CheckFrameHooks([[maybe_unused]] Component& c) {
#ifndef NDEBUG
    // Each undeclared hook is called once: the base version marks that it ran, an override
    // that was not declared does not, and would never be called by the scene.
    const std::pair<FrameHooks, void (Component::*)()> hooks[] = {
        {FrameHooks::Update, &Component::Update},
        {FrameHooks::FixedUpdate, &Component::FixedUpdate},
        {FrameHooks::LateUpdate, &Component::LateUpdate},
    };
    for (const auto& [hook, call] : hooks) {
        if (Uses(c._frameHooks, hook) || c._destroyed) {
            continue;
        }
        c._undeclaredHookReached = false;
        (c.*call)();
        HATCHLING_ASSERT(c._undeclaredHookReached,
                         "a component type overrides a frame hook without listing it in UsedFrameHooks "
                         "(object '{}')",
                         c._object->Name());
    }
#endif
}

void Scene::RebuildHookLists() {
    _updaters.clear();
    _fixedUpdaters.clear();
    _lateUpdaters.clear();
    for (Component* c : _components) {
        if (!c || c->_destroyed) {
            continue;
        }
        if (Uses(c->_frameHooks, FrameHooks::Update)) {
            _updaters.push_back(c);
        }
        if (Uses(c->_frameHooks, FrameHooks::FixedUpdate)) {
            _fixedUpdaters.push_back(c);
        }
        if (Uses(c->_frameHooks, FrameHooks::LateUpdate)) {
            _lateUpdaters.push_back(c);
        }
    }
    _hookListsStale = false;
}

template <class Fn> void Scene::ForEachStarted(std::vector<Component*>& list, Fn&& fn) {
    if (_hookListsStale && _iterating == 0) {
        RebuildHookLists();
    }
    ++_iterating;
    // The list does not grow during the pass: components added now wait for the next one.
    // Destruction inside the pass only clears entries.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c && c->_started && c->_enabledCalled && !c->_destroyed) {
            fn(*c);
        }
    }
    --_iterating;
}

void Scene::Update() {
    RunPendingStarts();
    ForEachStarted(_updaters, [](Component& c) { c.Update(); });
}

void Scene::FixedUpdate() {
    ForEachStarted(_fixedUpdaters, [](Component& c) { c.FixedUpdate(); });
}

void Scene::LateUpdate() {
    ForEachStarted(_lateUpdaters, [](Component& c) { c.LateUpdate(); });
}

void Scene::Destroy(GameObject& object) {
    if (object._destroyRequested) {
        return;
    }
    object._destroyRequested = true;
    if (object._lifetime) {
        object._lifetime->destroyRequested = true;
    }
    _destroyQueue.push_back(&object);
}

void Scene::Destroy(Component& component) {
    if (!component._destroyQueued) {
        component._destroyQueued = true;
        _componentDestroyQueue.push_back(&component);
    }
}

void Scene::DestroyComponentNow(Component& c) {
    if (c._destroyed) {
        return;
    }
    if (c._enabledCalled) {
        c._enabledCalled = false;
        c.OnDisable();
    }
    c._destroyed = true;
    Touch();
    if (c._object->Watched()) {
        ChangeStamp::Advance();
    }
    NoteWatched(c);
    if (c._awoken) {
        c.OnDestroy();
    }
    // The lists still point at it; ScrubDestroyed clears them before it is freed.
    _hasHoles = true;
}

void Scene::ScrubDestroyed() {
    if (!_hasHoles) {
        return;
    }
    // Every pointer left in these lists is to a live component: each destroyed one is cleared
    // here before it is freed.
    for (std::vector<Component*>* list : {&_components, &_updaters, &_fixedUpdaters, &_lateUpdaters}) {
        for (Component*& c : *list) {
            if (c && c->_destroyed) {
                c = nullptr;
            }
        }
    }
    std::erase_if(_startPending, [](const Component* c) { return c->_destroyed; });
    std::erase_if(_batchPending, [](const Component* c) { return c->_destroyed; });
    std::erase_if(_componentDestroyQueue, [](const Component* c) { return c->_destroyed; });
    _hookListsStale = true;
}

void Scene::DestroyNow(GameObject& object) {
    object._destroyRequested = true;
    object._dead = true;
    if (object._lifetime) {
        object._lifetime->destroyRequested = true;
    }
    if (object.Watched()) {
        ChangeStamp::Advance(); // a pass holding it must let go before it is freed
    }
    for (auto& c : object._components) {
        DestroyComponentNow(*c);
    }
    if (object._lifetime) {
        object._lifetime->alive = false;
    }
    const std::vector<Transform*> children = object.GetTransform().Children();
    for (Transform* child : children) {
        DestroyNow(child->Object());
    }
}

void Scene::ProcessDestroyed() {
    // Destroying may queue more destruction (OnDestroy handlers); loop until quiet.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Component*> components = std::move(_componentDestroyQueue);
        _componentDestroyQueue.clear();
        for (Component* c : components) {
            DestroyComponentNow(*c);
        }
        ScrubDestroyed();
        for (Component* c : components) {
            auto& list = c->_object->_components;
            // Careful: erasing frees the component; nothing may touch c afterwards.
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<GameObject*> objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (GameObject* object : objects) {
            DestroyNow(*object);
        }
        for (GameObject* object : objects) {
            object->GetTransform().SetParent(nullptr, false);
        }
        // Free every object whose destruction was requested (children included).
        std::vector<std::unique_ptr<GameObject>> dead;
        for (auto& object : _objects) {
            if (object->_dead) {
                dead.push_back(std::move(object));
            }
        }
        if (!dead.empty()) {
            Touch();
        }
        std::erase_if(_objects, [](const std::unique_ptr<GameObject>& p) { return !p; });
        UnlinkDead(dead);
        ScrubDestroyed();
        dead.clear();
    }
    CompactComponents();
}

void Scene::UnlinkDead(const std::vector<std::unique_ptr<GameObject>>& dead) {
    // Unlink before freeing: a dead child may still point at a dead parent. Links between two
    // dead objects are simply dropped; going through SetParent for each would keep the world
    // pose, dirty the subtree and refresh activity for objects about to be freed, and erase
    // them one by one from their parent's list: quadratic for a level root's many children.
    // Only a link to a live object (a callback reparented something) needs the full treatment.
    for (const auto& object : dead) {
        Transform& t = object->GetTransform();
        if (t._parent && !t._parent->Object()._dead) {
            t.SetParent(nullptr, false);
        }
        const auto live = [](const Transform* child) { return !child->Object()._dead; };
        if (std::any_of(t._children.begin(), t._children.end(), live)) {
            for (Transform* child : std::vector<Transform*>(t._children)) {
                if (live(child)) {
                    child->SetParent(nullptr, false);
                }
            }
        }
    }
    for (const auto& object : dead) {
        Transform& t = object->GetTransform();
        for (Transform* child : t._children) {
            child->_parent = nullptr;
        }
        t._children.clear();
        t._parent = nullptr;
    }
}

void Scene::CompactComponents() {
    if (_hasHoles && _iterating == 0) {
        std::erase(_components, static_cast<Component*>(nullptr));
        _hasHoles = false;
    }
}

} // namespace Engine
