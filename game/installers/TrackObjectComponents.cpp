// The content names of everything the hero meets on the track but enemies.
#include "game/installers/TrackObjectComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/buttontraps/BridgeTrap.h"
#include "game/buttontraps/ButtonTrapInstaller.h"
#include "game/buttontraps/DownWallTrap.h"
#include "game/buttontraps/PointerButton.h"
#include "game/consumables/CollederPart.h"
#include "game/consumables/ConsumableItem.h"
#include "game/consumables/FoodGateSection.h"
#include "game/consumables/SelectionGate.h"
#include "game/traps/DamagePlaneTrap.h"
#include "game/traps/GravityAddon.h"
#include "game/traps/SawTrap.h"
#include "game/traps/SlowDownTrap.h"
#include "game/traps/SpringboardTrap.h"
#include "game/traps/WallRepulsiveTrap.h"
#include "game/walls/IceBridgeTrap.h"
#include "game/walls/StoneWallTrap.h"

namespace Game::Installers {

// Ties each track object class to the string by which content refers to it, handing the pairs one
// by one to the registry passed in. The function keeps no state of its own, and no line depends on
// the result of another, so the grouping by namespace is for reading only. A new track object
// class needs its header included above and a line here before content can name it through this
// list.
void RegisterTrackObjectComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Consumables::ConsumableItem>("ConsumableItem");
    registry.Register<Consumables::SelectionGate>("SelectionGate");
    registry.Register<Consumables::FoodGateSection>("FoodGateSection");
    // The string is a data key, so its spelling has to match the content exactly. Renaming the
    // class alone is harmless, but changing the string cuts off content that uses it.
    registry.Register<Consumables::CollederPart>("CollederPart");
    registry.Register<Traps::SlowDownTrap>("SlowDownTrap");
    registry.Register<Traps::DamagePlaneTrap>("DamagePlaneTrap");
    registry.Register<Traps::SawTrap>("SawTrap");
    registry.Register<Traps::WallRepulsiveTrap>("WallRepulsiveTrap");
    registry.Register<Traps::SpringboardTrap>("SpringboardTrap");
    registry.Register<Traps::GravityAddon>("GravityAddon");
    registry.Register<ButtonTraps::ButtonTrapInstaller>("ButtonTrapInstaller");
    registry.Register<ButtonTraps::PointerButton>("PointerButton");
    registry.Register<ButtonTraps::BridgeTrap>("BridgeTrap");
    registry.Register<ButtonTraps::DownWallTrap>("DownWallTrap");
    registry.Register<Walls::IceBridgeTrap>("IceBridgeTrap");
    registry.Register<Walls::StoneWallTrap>("StoneWallTrap");
}

} // namespace Game::Installers
