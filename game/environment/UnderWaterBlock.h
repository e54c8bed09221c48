// Marks a ground block standing under the water line: a change of setting gives its renderers
// the setting's under-water material and the level's water look.
#pragma once

#include "engine/scene/Component.h"

namespace Game::Environment {

class UnderWaterBlock : public Engine::Component {
public:
    template <class V> void Visit(V&) {}
};

} // namespace Game::Environment
