// Inactive buttons and parts count too: a designer may switch a button on later.
#include "game/buttontraps/ButtonTrapInstaller.h"

#include "engine/di/Scope.h"
#include "game/buttontraps/PointerButton.h"
#include "game/consumables/CollederPart.h"

namespace Game::ButtonTraps {

void ButtonTrapInstaller::InstallBindings(Engine::Scope& scope) {
    scope.BindAllFoundInScope<IPointerButton, PointerButton>();
    scope.BindAllFoundInScope<Consumables::ICollederPart, Consumables::CollederPart>();
}

} // namespace Game::ButtonTraps
