// The scope of a whole scene. On Awake (before any other component of the scene) it builds its
// scope from the IInstaller components of its object, builds every ObjectContext sub-scope,
// and injects every IInjectable component with its nearest enclosing scope. On Start it
// initialises the scene scope and then the sub-scopes, and tells the installers. It ticks the
// scope every frame and disposes it when the scene goes.
#pragma once

#include "engine/di/Scope.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

class ObjectContext;

class SceneContext final : public Component {
public:
    static constexpr FrameHooks UsedFrameHooks =
        FrameHooks::Update | FrameHooks::FixedUpdate | FrameHooks::LateUpdate;
    Scope* GetScope() const { return _scope.get(); }
    int ExecutionOrder() const override { return -10000; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Scope> _scope;
    std::vector<ObjectContext*> _subScopes; // parents before children
};

} // namespace Engine
