// A sub-scope on one object (the hero, an enemy, a trap): its installers are the IInstaller
// components on the same object; it encloses the object's subtree. Built, injected and
// initialised by the scene's SceneContext (or by whoever instantiates it at run time).
#pragma once

#include "engine/di/Scope.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

class ObjectContext final : public Component {
public:
    static constexpr FrameHooks UsedFrameHooks =
        FrameHooks::Update | FrameHooks::FixedUpdate | FrameHooks::LateUpdate;
    Scope* GetScope() const { return _scope.get(); }
    // Creates the scope under parent and runs the installers of this object.
    Scope& Build(Scope& parent);

    int ExecutionOrder() const override { return -9000; }

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Scope> _scope;
};

} // namespace Engine
