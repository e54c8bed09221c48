// Starts the social service when created and reports the app's activation once it is ready.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

namespace Game::Analytics {

class ISocialSdk;

class SocialSdkInit : public Engine::Component, public Engine::IInjectable {
public:
    void Inject(Engine::Scope& scope) override;
    template <class V> void Visit(V&) {}

    // What Awake does; public for code that drives the component without a scene.
    static void Begin(ISocialSdk& sdk);

protected:
    void Awake() override;

private:
    ISocialSdk* _sdk = nullptr;
};

} // namespace Game::Analytics
