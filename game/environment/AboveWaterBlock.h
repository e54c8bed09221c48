// Marks a chunk's ground block as standing above the water line, for the water and fall
// handling that comes with the hero's movement; it has no designer values.
#pragma once

#include "engine/scene/Component.h"

namespace Game::Environment {

class AboveWaterBlock : public Engine::Component {
public:
    template <class V> void Visit(V&) {}
};

} // namespace Game::Environment
