// The content names of everything the hero meets on the track but enemies.
#include "game/traps/TrackObjectComponents.h"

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

namespace Game::Traps {

// Ties each component class to the string that content uses for it. The class is the template
// argument and the string is separate, so a class can be renamed freely, while changing a string
// breaks content that still uses the old one. A new track object component needs its own line
// here.
void RegisterTrackObjectComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Consumables::ConsumableItem>("ConsumableItem");
    registry.Register<Consumables::SelectionGate>("SelectionGate");
    registry.Register<Consumables::FoodGateSection>("FoodGateSection");
    // The spelling is part of the content name, so it has to stay in step with the content that
    // uses it.
    registry.Register<Consumables::CollederPart>("CollederPart");
    registry.Register<SlowDownTrap>("SlowDownTrap");
    registry.Register<DamagePlaneTrap>("DamagePlaneTrap");
    registry.Register<SawTrap>("SawTrap");
    registry.Register<WallRepulsiveTrap>("WallRepulsiveTrap");
    registry.Register<SpringboardTrap>("SpringboardTrap");
    registry.Register<GravityAddon>("GravityAddon");
    // The button trap and wall classes are named without a qualifier, so they must remain visible
    // from Game::Traps even though their headers sit in other folders.
    registry.Register<ButtonTrapInstaller>("ButtonTrapInstaller");
    registry.Register<PointerButton>("PointerButton");
    registry.Register<BridgeTrap>("BridgeTrap");
    registry.Register<DownWallTrap>("DownWallTrap");
    registry.Register<IceBridgeTrap>("IceBridgeTrap");
    registry.Register<StoneWallTrap>("StoneWallTrap");
}

} // namespace Game::Traps
