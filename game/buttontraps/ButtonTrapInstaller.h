// The composition root of one button trap: on the trap's root object (beside an
// ObjectContext), it gives the trap's bridge or wall every button and colleder part inside it.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"

namespace Game::ButtonTraps {

class ButtonTrapInstaller final : public Engine::Component, public Engine::IInstaller {
public:
    template <class V> void Visit(V&) {}

    void InstallBindings(Engine::Scope& scope) override;
};

} // namespace Game::ButtonTraps
