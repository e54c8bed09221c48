/*
 * Registers the landing plane's three component types under the names content files use; changing
 * a string here breaks the match with content that holds the old name.
 */
#include "game/score/ScoreComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/score/LandingPlaneGlow.h"
#include "game/score/ScoreMultiplierController.h"
#include "game/score/ScoreMultiplierElement.h"

namespace Game::Score {

void RegisterScoreComponents(Engine::ComponentRegistry& registry) {
    registry.Register<ScoreMultiplierController>("ScoreMultiplierController");
    registry.Register<ScoreMultiplierElement>("ScoreMultiplierElement");
    registry.Register<LandingPlaneGlow>("LandingPlaneGlow");
}

} // namespace Game::Score
