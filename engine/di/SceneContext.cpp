// Scene scope construction order: install, sub-scopes, injection, then initialisation.
#include "engine/di/SceneContext.h"

#include "engine/di/ObjectContext.h"
#include "engine/di/ScopeDirectory.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <algorithm>

namespace Engine {

namespace {
// Builds the tree of dependency scopes for a scene and drives it through the component callbacks.
// Awake creates the scene scope, lets the installers bind into it, builds the sub-scopes from the
// outside in and then injects the components; Start initialises what Awake built. The per-frame
// callbacks pass the frame on to each context's own scope once that is initialised, and OnDestroy
// disposes it. Depth and EnclosingScope walk the transform parents to decide build order and which
// scope an object belongs to.
int Depth(const GameObject& object) {
    int depth = 0;
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        ++depth;
    }
    return depth;
}

// The scope of the nearest ObjectContext above (or on) the object, else the scene scope.
Scope& EnclosingScope(GameObject& object, Scope& sceneScope) {
    for (Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        // A context whose scope is not built yet is passed over, so the result depends on outer
        // contexts being built first.
        if (auto* context = t->Object().GetComponent<ObjectContext>(); context && context->GetScope()) {
            return *context->GetScope();
        }
    }
    return sceneScope;
}
} // namespace

void SceneContext::Awake() {
    Scope* parent = nullptr;
    // Without a directory the parent stays null and the scene scope is the outermost one.
    if (auto* directory = GetServices().Find<ScopeDirectory>()) {
        parent = directory->ParentFor(GetScene().Name());
    }
    _scope = std::make_unique<Scope>(GetScene().Name(), parent);
    _scope->SetSearchRoot(&GetScene(), nullptr);
    for (IInstaller* installer : Object().GetComponents<IInstaller>()) {
        installer->InstallBindings(*_scope);
    }

    _subScopes = GetScene().FindComponents<ObjectContext>(true);
    // Outer contexts must be built before inner ones, or an inner scope would be attached past its
    // real parent. A context on a root object has depth 0 and comes before one on its grandchild,
    // at depth 2.
    std::stable_sort(_subScopes.begin(), _subScopes.end(), [](ObjectContext* a, ObjectContext* b) {
        return Depth(a->Object()) < Depth(b->Object());
    });
    for (ObjectContext* sub : _subScopes) {
        // The search starts one level up, so a context cannot become its own parent; on a root
        // object the scene scope is used directly.
        Transform* above = sub->Object().GetTransform().Parent();
        Scope& enclosing = above ? EnclosingScope(above->Object(), *_scope) : *_scope;
        sub->Build(enclosing);
    }

    for (IInjectable* target : GetScene().FindComponents<IInjectable>(true)) {
        // IInjectable is not a Component, so this casts across to the component side to reach the
        // object.
        auto* component = dynamic_cast<Component*>(target);
        EnclosingScope(component->Object(), *_scope).Inject(*target);
    }
}

void SceneContext::Start() {
    _scope->Initialize();
    // Same order as the build, so an enclosing scope is initialised before the scopes inside it.
    for (ObjectContext* sub : _subScopes) {
        sub->GetScope()->Initialize();
    }
    for (IInstaller* installer : Object().GetComponents<IInstaller>()) {
        installer->OnScopeInitialized(*_scope);
    }
}

void SceneContext::Update() {
    if (_scope && _scope->IsInitialized()) {
        _scope->Tick();
    }
}

void SceneContext::FixedUpdate() {
    if (_scope && _scope->IsInitialized()) {
        _scope->FixedTick();
    }
}

void SceneContext::LateUpdate() {
    if (_scope && _scope->IsInitialized()) {
        _scope->LateTick();
    }
}

void SceneContext::OnDestroy() {
    if (_scope) {
        _scope->Dispose();
    }
}

Scope& ObjectContext::Build(Scope& parent) {
    // The scope is named after the object and registers itself with the parent, which will dispose
    // it too.
    _scope = std::make_unique<Scope>(Object().Name(), &parent);
    _scope->SetSearchRoot(&GetScene(), &Object());
    for (IInstaller* installer : Object().GetComponents<IInstaller>()) {
        installer->InstallBindings(*_scope);
    }
    return *_scope;
}

void ObjectContext::Update() {
    if (_scope && _scope->IsInitialized()) {
        _scope->Tick();
    }
}

void ObjectContext::FixedUpdate() {
    if (_scope && _scope->IsInitialized()) {
        _scope->FixedTick();
    }
}

void ObjectContext::LateUpdate() {
    if (_scope && _scope->IsInitialized()) {
        _scope->LateTick();
    }
}

void ObjectContext::OnDestroy() {
    if (_scope) {
        _scope->Dispose();
    }
}

} // namespace Engine
