// Composition root of a track enemy's own scope: its animator, its view, the model's animator,
// its body and its state machine.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

namespace Game::Enemy {

class EnemyInstaller final : public Engine::Component, public Engine::IInstaller {
public:
    void InstallBindings(Engine::Scope& scope) override;
    template <class V> void Visit(V&) {}
};

} // namespace Game::Enemy
