// Render queue numbering of effect materials.
#include "game/utilities/RenderQueueSetter.h"

#include "engine/core/Log.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"

#include <algorithm>

namespace Game {

// Hands out rising render queue numbers to effect materials from one running counter. Materials
// found on the listed particle systems come first, then those loaded by path, then those
// referenced directly, so the order of the lists sets the numbers. The numbers are written to
// shared materials, so they also reach other users of them.
void RenderQueueSetter::Apply() {
    _renderQueue = _renderQueueStart;
    _materials1.clear();
    for (const Engine::ObjectRef& ref : _particles) {
        if (!ref.Get()) {
            continue; // unset entries are skipped
        }
        for (Engine::ParticleSystem* system :
             ref.Get()->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
            const Engine::MaterialPtr& material = system->SharedMaterial();
            // Systems that share a material count once; a repeat would renumber it and use up
            // another number.
            if (std::find(_materials1.begin(), _materials1.end(), material) == _materials1.end()) {
                _materials1.push_back(material);
            }
        }
    }
    std::vector<Engine::MaterialPtr> listed;
    if (!_materials2.empty()) {
        auto* library = GetServices().Find<Engine::MaterialLibrary>();
        for (const std::string& path : _materials2) {
            if (!library) {
                Engine::Log::Error("RenderQueueSetter on '{0}': no material library to load '{1}'",
                                   Object().Name(), path);
                // One error is enough, as no path can load without the library; the directly
                // referenced materials are still numbered.
                break;
            }
            listed.push_back(
                library->LoadOrFallback(path, Engine::Format("RenderQueueSetter on '{0}'", Object().Name())));
        }
    }
    listed.insert(listed.end(), _materialObjects2.begin(), _materialObjects2.end());

    auto number = [this](Engine::Material& material) {
        // A material below the minimum keeps its queue and uses up no number. With start 10,
        // increment 5 and minimum 8, queues 9, 3, 12 become 10, 3, 15.
        if (material.RenderQueue() >= _renderQueueMin) {
            material.SetRenderQueue(_renderQueue);
            _renderQueue += _renderQueueIncrement;
        }
    };
    for (const Engine::MaterialPtr& material : _materials1) {
        number(*material);
    }
    for (const Engine::MaterialPtr& material : listed) {
        if (material) {
            number(*material);
        }
    }
}

void RegisterRenderQueueSetter(Engine::ComponentRegistry& registry) {
    registry.Register<RenderQueueSetter>("RenderQueueSetter");
}

} // namespace Game
