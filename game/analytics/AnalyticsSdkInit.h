// Starts the analytics service before the first frame; where the platform requires it, the
// player is asked for tracking permission first and the service starts whatever the answer.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

namespace Game::Analytics {

class IAnalyticsSdk;

class AnalyticsSdkInit : public Engine::Component, public Engine::IInjectable {
public:
    // Only one platform asks for tracking permission; Linux does not.
    static constexpr bool kPlatformAsksTrackingPermission = false;

    void Inject(Engine::Scope& scope) override;
    // Tests and ports choose the branch.
    void SetAsksTrackingPermission(bool asks) { _asksTrackingPermission = asks; }
    template <class V> void Visit(V&) {}

    // What Start does; public for code that drives the component without a scene.
    void Begin(IAnalyticsSdk& sdk);

protected:
    void Start() override;

private:
    IAnalyticsSdk* _sdk = nullptr;
    bool _asksTrackingPermission = kPlatformAsksTrackingPermission;
};

} // namespace Game::Analytics
