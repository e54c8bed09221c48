// Composition root of a boss's own scope: its animator, its view, the rag doll's bodies, its
// state machine and the model's animation event catchers.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

namespace Game::Boss {

class BossInstaller final : public Engine::Component, public Engine::IInstaller {
public:
    void InstallBindings(Engine::Scope& scope) override;
    template <class V> void Visit(V&) {}
};

} // namespace Game::Boss
