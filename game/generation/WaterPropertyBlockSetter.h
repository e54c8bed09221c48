// Lists a level's water surfaces, which the generator collects from its chunks, so the water
// look can later be tuned on all of them at once; that tuning comes with the water's own work.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

#include <vector>

namespace Game::Generation {

class WaterPropertyBlockSetter : public Engine::Component {
public:
    const std::vector<Engine::ObjectRef>& WaterRenderers() const { return _waterRenderers; }

    template <class V> void Visit(V& v) { v("waterRenderers", _waterRenderers); }

private:
    std::vector<Engine::ObjectRef> _waterRenderers;
};

} // namespace Game::Generation
