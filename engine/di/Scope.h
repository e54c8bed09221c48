// A dependency scope: a container of single-instance services with the binding forms the game
// uses, lookup through enclosing scopes, initialisation in (execution order, bind order) and
// disposal in reverse at scope end.
//
//   scope.BindInterfaces<GameSaver, IGameSaver>([](Scope& s) {
//       return std::make_unique<GameSaver>(s.Resolve<IGameProfileController>()); });
//   scope.BindClass<LevelEvents>();
//   scope.BindInstance<HeroConfig>(config);
//   scope.BindFoundInScope<HeroFacade, IHeroFacade>();
//
// "By interfaces" bindings are reachable through the listed interfaces and take part in the
// lifecycle interfaces their class implements; "by class" only through the class.
#pragma once

#include "engine/core/Error.h"
#include "engine/core/TypeName.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Scene;

class Scope {
public:
    template <class T> using Factory = std::function<std::unique_ptr<T>(Scope&)>;

    explicit Scope(std::string name, Scope* parent = nullptr);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    const std::string& Name() const { return _name; }
    Scope* Parent() const { return _parent; }
    // Never the same for two scopes of a run: a service kept with the serial of the scope it
    // came from is known to be gone once another scope, perhaps at the same address, is asked.
    uint64_t Serial() const { return _serial; }

    // Where "found in scope" looks: the objects of a scene, or the subtree of one object.
    void SetSearchRoot(Scene* scene, GameObject* root);

    // ---- Binding forms -------------------------------------------------------------------
    template <class T, class... Interfaces> Scope& BindInterfaces(Factory<T> factory = DefaultFactory<T>()) {
        static_assert(sizeof...(Interfaces) > 0, "BindInterfaces needs at least one interface");
        auto& b = AddBinding<T>(std::move(factory), true);
        (AddContract<T, Interfaces>(b), ...);
        return *this;
    }
    template <class T, class... Interfaces>
    Scope& BindInterfacesAndSelf(Factory<T> factory = DefaultFactory<T>()) {
        auto& b = AddBinding<T>(std::move(factory), true);
        AddContract<T, T>(b);
        (AddContract<T, Interfaces>(b), ...);
        return *this;
    }
    template <class T> Scope& BindClass(Factory<T> factory = DefaultFactory<T>()) {
        auto& b = AddBinding<T>(std::move(factory), false);
        AddContract<T, T>(b);
        return *this;
    }
    // Binds a value owned by the scope (a copy), reachable by class.
    template <class T> Scope& BindInstance(T value) {
        auto& b = AddBinding<T>(nullptr, false);
        b.owned = std::shared_ptr<void>(new T(std::move(value)), [](void* p) { delete static_cast<T*>(p); });
        b.instance = b.owned.get();
        AddContract<T, T>(b);
        return *this;
    }
    // Binds an object that lives elsewhere and outlives the scope, reachable by class.
    template <class T> Scope& BindReference(T& object) {
        auto& b = AddBinding<T>(nullptr, false);
        b.instance = &object;
        AddContract<T, T>(b);
        return *this;
    }
    // An object that lives elsewhere, obtained when first needed (for example a member of
    // another service), reachable by class.
    template <class T> Scope& BindClassFromMethod(std::function<T&(Scope&)> method) {
        auto& b = AddBinding<T>(nullptr, false);
        b.finder = [this, method = std::move(method)]() -> void* { return &method(*this); };
        AddContract<T, T>(b);
        return *this;
    }
    // The first component of the type among the scope's objects, inactive ones included.
    // With interfaces it is bound by interfaces (and takes part in the lifecycle), else by class.
    template <class T, class... Interfaces> Scope& BindFoundInScope() {
        auto& b = AddBinding<T>(
            [](Scope& s) -> std::unique_ptr<T> {
                (void)s;
                return nullptr;
            },
            sizeof...(Interfaces) > 0);
        b.finder = [this]() -> void* {
            T* found = FindInSearchRoot<T>();
            if (!found) {
                throw Error(Format("Scope '{0}': no {1} found in the scope's objects", _name, TypeName<T>()));
            }
            return found;
        };
        if constexpr (sizeof...(Interfaces) == 0) {
            AddContract<T, T>(b);
        } else {
            (AddContract<T, Interfaces>(b), ...);
        }
        return *this;
    }
    // Every component of the type among the scope's objects, as a list of the interface.
    template <class I, class T = I> Scope& BindAllFoundInScope() {
        _lists[std::type_index(typeid(I))].push_back([this]() {
            std::vector<void*> out;
            for (T* c : FindAllInSearchRoot<T>()) {
                out.push_back(static_cast<I*>(c));
            }
            return out;
        });
        return *this;
    }
    // An explicit list of objects, as a list of the interface.
    template <class I> Scope& BindList(std::vector<I*> items) {
        _lists[std::type_index(typeid(I))].push_back([items]() {
            std::vector<void*> out;
            for (I* item : items) {
                out.push_back(item);
            }
            return out;
        });
        return *this;
    }
    // A new component on a new scene object named objectName (optionally grouped under an
    // object named groupName), bound by interfaces.
    template <class T, class... Interfaces>
    Scope& BindNewObjectComponent(std::string objectName, std::string groupName = "") {
        auto& b = AddBinding<T>(nullptr, true);
        b.finder = [this, objectName, groupName]() -> void* {
            GameObject& object = CreateObject(objectName, groupName);
            return &object.AddComponent<T>();
        };
        (AddContract<T, Interfaces>(b), ...);
        return *this;
    }
    // Limits the last binding to one consumer type: only it can resolve it.
    template <class Consumer> Scope& WhenInjectedInto() {
        HATCHLING_ASSERT(!_bindings.empty(), "WhenInjectedInto without a binding");
        _bindings.back()->consumer = std::type_index(typeid(Consumer));
        return *this;
    }
    // Sets the initialisation order of the bindings of a class (lower first; default 0).
    template <class T> Scope& SetExecutionOrder(int order) {
        _executionOrders[std::type_index(typeid(T))] = order;
        return *this;
    }

    // ---- Lookup ---------------------------------------------------------------------------
    template <class I> I& Resolve() {
        if (I* found = TryResolve<I>()) {
            return *found;
        }
        throw Error(Format("Scope '{0}': nothing is bound for {1}", _name, TypeName<I>()));
    }
    template <class I> I* TryResolve() {
        const std::type_index type(typeid(I));
        for (Scope* s = this; s; s = s->_parent) {
            if (void* p = s->ResolveContract(type)) {
                return static_cast<I*>(p);
            }
        }
        return nullptr;
    }
    // The list bindings of the nearest scope that has any for I.
    template <class I> std::vector<I*> ResolveAll() {
        const std::type_index type(typeid(I));
        for (Scope* s = this; s; s = s->_parent) {
            auto it = s->_lists.find(type);
            if (it != s->_lists.end()) {
                std::vector<I*> out;
                for (auto& producer : it->second) {
                    for (void* p : producer()) {
                        out.push_back(static_cast<I*>(p));
                    }
                }
                return out;
            }
        }
        return {};
    }

    // Gives a component its services, as the consumer named by its type.
    void Inject(IInjectable& target);
    // Injects every IInjectable component of the object and its children.
    void InjectHierarchy(GameObject& root);

    // ---- Lifecycle ------------------------------------------------------------------------
    void Initialize();
    void Tick();
    void FixedTick();
    void LateTick();
    // Disposes child scopes first, then this scope's services in reverse order. Idempotent.
    void Dispose();
    bool IsInitialized() const { return _initialized; }
    bool IsDisposed() const { return _disposed; }
    const std::vector<Scope*>& Children() const { return _children; }

private:
    struct Binding {
        std::type_index concrete = typeid(void);
        std::function<void*(Scope&)> create; // new: builds and returns owned storage
        std::function<void*()> finder;       // found in scope / new object: not owned
        std::shared_ptr<void> owned;
        void* instance = nullptr;
        bool byInterfaces = false;
        int bindIndex = 0;
        std::optional<std::type_index> consumer;
        // Casts from the concrete pointer, filled at bind time.
        IInitializable* (*asInitializable)(void*) = nullptr;
        IDisposable* (*asDisposable)(void*) = nullptr;
        ITickable* (*asTickable)(void*) = nullptr;
        IFixedTickable* (*asFixedTickable)(void*) = nullptr;
        ILateTickable* (*asLateTickable)(void*) = nullptr;
        bool lifecycleRegistered = false;
    };
    struct Contract {
        Binding* binding;
        void* (*cast)(void*);
    };

    template <class T> static Factory<T> DefaultFactory() {
        if constexpr (std::is_default_constructible_v<T>) {
            return [](Scope&) { return std::make_unique<T>(); };
        } else {
            return nullptr;
        }
    }

    template <class T> Binding& AddBinding(Factory<T> factory, bool byInterfaces) {
        HATCHLING_ASSERT(!_initialized, "Binding into scope '{0}' after it was initialised", _name);
        auto binding = std::make_unique<Binding>();
        Binding& b = *binding;
        b.concrete = std::type_index(typeid(T));
        b.byInterfaces = byInterfaces;
        b.bindIndex = int(_bindings.size());
        if (factory) {
            b.create = [factory = std::move(factory), &b](Scope& s) -> void* {
                std::unique_ptr<T> made = factory(s);
                if (!made) {
                    return nullptr;
                }
                T* raw = made.release();
                b.owned = std::shared_ptr<void>(raw, [](void* p) { delete static_cast<T*>(p); });
                return raw;
            };
        }
        if constexpr (std::is_base_of_v<IInitializable, T>) {
            b.asInitializable = [](void* p) -> IInitializable* { return static_cast<T*>(p); };
        }
        if constexpr (std::is_base_of_v<IDisposable, T>) {
            b.asDisposable = [](void* p) -> IDisposable* { return static_cast<T*>(p); };
        }
        if constexpr (std::is_base_of_v<ITickable, T>) {
            b.asTickable = [](void* p) -> ITickable* { return static_cast<T*>(p); };
        }
        if constexpr (std::is_base_of_v<IFixedTickable, T>) {
            b.asFixedTickable = [](void* p) -> IFixedTickable* { return static_cast<T*>(p); };
        }
        if constexpr (std::is_base_of_v<ILateTickable, T>) {
            b.asLateTickable = [](void* p) -> ILateTickable* { return static_cast<T*>(p); };
        }
        _bindings.push_back(std::move(binding));
        return b;
    }

    template <class T, class I> void AddContract(Binding& b) {
        static_assert(std::is_base_of_v<I, T> || std::is_same_v<I, T>,
                      "bound class does not implement interface");
        _contracts[std::type_index(typeid(I))].push_back(
            {&b, [](void* p) -> void* { return static_cast<I*>(static_cast<T*>(p)); }});
    }

    template <class T> T* FindInSearchRoot() const;
    template <class T> std::vector<T*> FindAllInSearchRoot() const;
    GameObject& CreateObject(const std::string& name, const std::string& group);

    void* ResolveContract(const std::type_index& type);
    void* Instantiate(Binding& b);
    void RegisterLifecycle(Binding& b);
    int OrderOf(const Binding& b) const;

    std::string _name;
    Scope* _parent;
    uint64_t _serial;
    std::vector<Scope*> _children;
    Scene* _searchScene = nullptr;
    GameObject* _searchRoot = nullptr;
    std::vector<std::unique_ptr<Binding>> _bindings;
    std::unordered_map<std::type_index, std::vector<Contract>> _contracts;
    std::unordered_map<std::type_index, std::vector<std::function<std::vector<void*>()>>> _lists;
    std::unordered_map<std::type_index, int> _executionOrders;
    std::vector<Binding*> _lifecycleOrder; // bindings in the order their lifecycle was registered
    // The same order, only the bindings that tick: a frame visits a handful, not every service.
    std::vector<Binding*> _tickers;
    std::vector<Binding*> _fixedTickers;
    std::vector<Binding*> _lateTickers;
    std::vector<Binding*> _creationOrder;
    bool _initialized = false;
    bool _disposed = false;
};

} // namespace Engine

#include "engine/scene/Scene.h"

namespace Engine {

template <class T> T* Scope::FindInSearchRoot() const {
    if (_searchRoot) {
        return _searchRoot->GetComponentInChildren<T>(true);
    }
    return _searchScene ? _searchScene->FindComponent<T>(true) : nullptr;
}

template <class T> std::vector<T*> Scope::FindAllInSearchRoot() const {
    if (_searchRoot) {
        return _searchRoot->GetComponentsInChildren<T>(true);
    }
    return _searchScene ? _searchScene->FindComponents<T>(true) : std::vector<T*>{};
}

} // namespace Engine
