// Scope bookkeeping: lazy single instances, visibility checks, lifecycle order and disposal.
#include "engine/di/Scope.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>

namespace Engine {

namespace {
// The types being constructed or injected right now, innermost last. Shared by all scopes
// because one construction may reach into enclosing scopes. Main thread only.
std::vector<std::type_index>& ResolvingStack() {
    static std::vector<std::type_index> stack;
    return stack;
}

// Keeps the stack balanced even when a constructor or an injection throws, since the destructor
// pops on every way out.
struct ResolvingGuard {
    explicit ResolvingGuard(std::type_index type) { ResolvingStack().push_back(type); }
    ~ResolvingGuard() { ResolvingStack().pop_back(); }
    ResolvingGuard(const ResolvingGuard&) = delete;
    ResolvingGuard& operator=(const ResolvingGuard&) = delete;
};
} // namespace

Scope::Scope(std::string name, Scope* parent) : _name(std::move(name)), _parent(parent) {
    static std::atomic<uint64_t> serials{0};
    // The counter hands out its old value, so the first scope gets 0 + 1 = 1. Relaxed order is
    // enough because only uniqueness matters.
    _serial = serials.fetch_add(1, std::memory_order_relaxed) + 1;
    if (_parent) {
        _parent->_children.push_back(this);
    }
}

Scope::~Scope() {
    Dispose();
    // Children that outlive this scope lose their link to it, so their own destructors do not
    // reach into a destroyed parent.
    for (Scope* child : _children) {
        child->_parent = nullptr;
    }
    if (_parent) {
        std::erase(_parent->_children, this);
    }
}

void Scope::SetSearchRoot(Scene* scene, GameObject* root) {
    _searchScene = scene;
    _searchRoot = root;
}

int Scope::OrderOf(const Binding& b) const {
    auto it = _executionOrders.find(b.concrete);
    return it == _executionOrders.end() ? 0 : it->second;
}

// Returns null when this scope has no visible binding for the type, which sends TryResolve on to
// the parent. Among several bindings of one contract, the first bound that is visible wins.
void* Scope::ResolveContract(const std::type_index& type) {
    auto it = _contracts.find(type);
    if (it == _contracts.end()) {
        return nullptr;
    }
    const auto& stack = ResolvingStack();
    for (const Contract& contract : it->second) {
        Binding& b = *contract.binding;
        // The top of the stack is the type now being built or injected. A plain lookup from
        // outside has an empty stack and so never sees a restricted binding.
        if (b.consumer && (stack.empty() || stack.back() != *b.consumer)) {
            continue; // visible to one consumer only
        }
        if (_disposed) {
            throw Error(Format("Scope '{0}': resolving {1} after the scope ended", _name, TypeName(type)));
        }
        return contract.cast(Instantiate(b));
    }
    return nullptr;
}

void* Scope::Instantiate(Binding& b) {
    // Bindings made from a value or a reference have their instance from the start, so they never
    // go further and never enter _creationOrder.
    if (b.instance) {
        return b.instance;
    }
    auto& stack = ResolvingStack();
    // If A's factory resolves B and B's factory resolves A, the stack holds A, B when A is asked
    // for again, and the error stops an endless recursion.
    if (std::find(stack.begin(), stack.end(), b.concrete) != stack.end()) {
        throw Error(
            Format("Scope '{0}': circular dependency while creating {1}", _name, TypeName(b.concrete)));
    }
    void* made = nullptr;
    {
        ResolvingGuard guard(b.concrete);
        if (b.finder) {
            made = b.finder();
        } else if (b.create) {
            made = b.create(*this);
        }
    }
    // Reached when the binding has neither finder nor factory, or when its factory returned null.
    if (!made) {
        throw Error(Format("Scope '{0}': cannot create {1}: no way to construct it was bound", _name,
                           TypeName(b.concrete)));
    }
    b.instance = made;
    // Recorded only after construction, so services resolved by the factory stand earlier in the
    // list than the one that needed them.
    _creationOrder.push_back(&b);
    if (_initialized && b.byInterfaces) {
        RegisterLifecycle(b);
    }
    return made;
}

void Scope::RegisterLifecycle(Binding& b) {
    // The flag keeps a binding from entering the lists twice and being ticked or disposed twice.
    if (!b.lifecycleRegistered) {
        b.lifecycleRegistered = true;
        _lifecycleOrder.push_back(&b);
        if (b.asTickable) {
            _tickers.push_back(&b);
        }
        if (b.asFixedTickable) {
            _fixedTickers.push_back(&b);
        }
        if (b.asLateTickable) {
            _lateTickers.push_back(&b);
        }
    }
}

void Scope::Inject(IInjectable& target) {
    // typeid of the reference gives the component's actual class, which is what WhenInjectedInto
    // is compared with.
    ResolvingGuard guard{std::type_index(typeid(target))};
    target.Inject(*this);
}

void Scope::InjectHierarchy(GameObject& root) {
    for (IInjectable* c : root.GetComponentsInChildren<IInjectable>(true)) {
        Inject(*c);
    }
}

void Scope::Initialize() {
    HATCHLING_ASSERT(!_initialized, "Scope '{0}' initialised twice", _name);
    std::vector<Binding*> lifecycle;
    for (auto& b : _bindings) {
        // Services bound by class are left out, even if their class implements a lifecycle
        // interface.
        if (b->byInterfaces && (b->asInitializable || b->asDisposable || b->asTickable ||
                                b->asFixedTickable || b->asLateTickable)) {
            lifecycle.push_back(b.get());
        }
    }
    // Lower execution order first, then bind order. With orders 0, -5, 0 for bindings 0, 1, 2 the
    // result is 1, 0, 2.
    std::stable_sort(lifecycle.begin(), lifecycle.end(), [this](const Binding* a, const Binding* c) {
        const int oa = OrderOf(*a), oc = OrderOf(*c);
        return oa != oc ? oa < oc : a->bindIndex < c->bindIndex;
    });
    // Registering before anything is created fixes the tick and dispose order to the sorted one,
    // even if an early factory pulls in a later service.
    for (Binding* b : lifecycle) {
        RegisterLifecycle(*b);
    }
    _initialized = true;
    for (Binding* b : lifecycle) {
        // Created in order, so an initialisation may rely on earlier ones having run.
        void* instance = Instantiate(*b);
        if (b->asInitializable) {
            b->asInitializable(instance)->Initialize();
        }
    }
}

void Scope::Tick() {
    // By index: a tick may create services, which join this pass at its end.
    for (size_t i = 0; i < _tickers.size(); ++i) {
        Binding* b = _tickers[i];
        // Dispose clears the instances but leaves the ticker lists, so a disposed scope ticks
        // nothing.
        if (b->instance) {
            b->asTickable(b->instance)->Tick();
        }
    }
}

void Scope::FixedTick() {
    for (size_t i = 0; i < _fixedTickers.size(); ++i) {
        Binding* b = _fixedTickers[i];
        if (b->instance) {
            b->asFixedTickable(b->instance)->FixedTick();
        }
    }
}

void Scope::LateTick() {
    for (size_t i = 0; i < _lateTickers.size(); ++i) {
        Binding* b = _lateTickers[i];
        if (b->instance) {
            b->asLateTickable(b->instance)->LateTick();
        }
    }
}

void Scope::Dispose() {
    if (_disposed) {
        return;
    }
    // Set before any work, so a nested call returns at once, and a service that resolves a binding
    // of this scope while being disposed gets an error.
    _disposed = true;
    // Walks a copy, newest child first, so that changes to _children do not disturb the loop.
    const std::vector<Scope*> children = _children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->Dispose();
    }
    // Every Dispose call runs before any storage is freed below, so a service can still use the
    // others this scope owns while it shuts down. Services that were never created are skipped.
    for (auto it = _lifecycleOrder.rbegin(); it != _lifecycleOrder.rend(); ++it) {
        Binding* b = *it;
        if (b->asDisposable && b->instance) {
            try {
                b->asDisposable(b->instance)->Dispose();
            } catch (const std::exception& e) {
                // One failing service must not keep the others from releasing what they hold.
                Log::Error("Scope '{0}': disposing {1} failed: {2}", _name, TypeName(b->concrete), e.what());
            }
        }
    }
    // Newest first, so a service is released before those its factory resolved from this scope.
    // For found objects owned is empty, and only the pointer is forgotten.
    for (auto it = _creationOrder.rbegin(); it != _creationOrder.rend(); ++it) {
        (*it)->owned.reset();
        (*it)->instance = nullptr;
    }
    _creationOrder.clear();
}

GameObject& Scope::CreateObject(const std::string& name, const std::string& group) {
    HATCHLING_ASSERT(_searchScene, "Scope '{0}' has no scene to create objects in", _name);
    // With a search root, new objects go under it, where the scope's own searches will find them;
    // otherwise they become scene roots.
    Transform* parent = _searchRoot ? &_searchRoot->GetTransform() : nullptr;
    if (!group.empty()) {
        GameObject* groupObject = nullptr;
        if (parent) {
            if (Transform* t = parent->Find(group)) {
                groupObject = &t->Object();
            }
        } else {
            // The loop does not stop at a match, so among roots of the same name the last one is
            // used.
            for (GameObject* root : _searchScene->RootObjects()) {
                if (root->Name() == group) {
                    groupObject = root;
                }
            }
        }
        // The first request creates the group; later ones with the same name find it and share it.
        if (!groupObject) {
            groupObject = &_searchScene->CreateObject(group, parent);
        }
        parent = &groupObject->GetTransform();
    }
    return _searchScene->CreateObject(name, parent);
}

} // namespace Engine
