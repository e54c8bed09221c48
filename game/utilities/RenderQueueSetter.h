// Gives the blended effect materials of one object a fixed drawing order: the materials of
// every particle system under the listed objects, then the listed materials, are numbered from
// the start queue upwards. Changes the shared materials, so every user of them follows.
#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectRef.h"

#include <string>
#include <vector>

namespace Game {

class RenderQueueSetter : public Engine::Component {
public:
    template <class V> void Visit(V& v) {
        v("_renderQueueMin", _renderQueueMin, {.min = 0, .max = 5000});
        v("_renderQueueStart", _renderQueueStart, {.min = 0, .max = 5000});
        v("_renderQueueIncrement", _renderQueueIncrement);
        v("_particles", _particles);
        v("_materials2", _materials2);
    }

    // Code-side set-up (tests, objects built in code); the file form lists content paths.
    void AddParticles(Engine::GameObject* object) { _particles.push_back({{}, object}); }
    void AddMaterial(Engine::MaterialPtr material) { _materialObjects2.push_back(std::move(material)); }

    // Numbers the materials now; Start calls it once.
    void Apply();
    int NextRenderQueue() const { return _renderQueue; }

protected:
    void Start() override { Apply(); }

private:
    int _renderQueueMin = 3000;
    int _renderQueueStart = 3001;
    int _renderQueueIncrement = 1;
    std::vector<Engine::ObjectRef> _particles;
    std::vector<std::string> _materials2;

    std::vector<Engine::MaterialPtr> _materialObjects2; // _materials2 resolved, then those added in code
    std::vector<Engine::MaterialPtr> _materials1;       // each once, in first-insertion order
    int _renderQueue = 0;
};

// Registers the component by name for scene files.
void RegisterRenderQueueSetter(Engine::ComponentRegistry& registry);

} // namespace Game
