// The component names of the score multiplier elements for content files.
#pragma once

namespace Engine {
class ComponentRegistry;
}

namespace Game::Score {

void RegisterScoreComponents(Engine::ComponentRegistry& registry);

} // namespace Game::Score
