// Registration of the render components, the render world's membership and the small pieces
// of the header-only components.
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"

namespace Engine {

// Ties the render components to the registry, the render world and the material library.
// Registration maps names to types, so that components can be created from data. Once enabled they
// enter the RenderWorld through JoinRenderWorld, and AdvanceParticles steps the particle systems
// listed there.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Camera>("Camera");
    registry.Register<DirectionalLight>("DirectionalLight");
    registry.Register<RenderEnvironment>("RenderEnvironment");
    registry.Register<TextLabel>("TextLabel");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<ParticleGroup>("ParticleGroup");
}

// Without a RenderWorld among the services this does nothing, so components work in a setup that
// has none.
template <class T> void JoinRenderWorld(T& component, bool join) {
    if (RenderWorld* world = component.GetServices().template Find<RenderWorld>()) {
        if (join) {
            world->Add(component);
        } else {
            world->Remove(component);
        }
    }
}

// The template body lives in this source file, so a component type that joins the world needs its
// own line here or it fails to link.
template void JoinRenderWorld<MeshRenderer>(MeshRenderer&, bool);
template void JoinRenderWorld<ParticleSystem>(ParticleSystem&, bool);
template void JoinRenderWorld<TextLabel>(TextLabel&, bool);
template void JoinRenderWorld<Camera>(Camera&, bool);
template void JoinRenderWorld<DirectionalLight>(DirectionalLight&, bool);
template void JoinRenderWorld<RenderEnvironment>(RenderEnvironment&, bool);

void RenderWorld::AdvanceParticles(float deltaTime, bool drawn) {
    // The loop runs over the live list, so a step must not enable or disable particle systems:
    // joining or leaving changes the list under the iteration.
    for (ParticleSystem* system : _particles) {
        if (drawn) {
            system->Advance(deltaTime);
        } else {
            system->AdvanceUnseen(deltaTime);
        }
    }
}

const MaterialPtr& RenderEnvironment::SkyMaterial() {
    // The path is tried once, and the flag is set even if no library is found. A sky given through
    // SetSkyMaterial before the first call wins over the path.
    if (!_skyResolved) {
        _skyResolved = true;
        if (!_sky && !_skyPath.empty()) {
            if (MaterialLibrary* library = GetServices().Find<MaterialLibrary>()) {
                _sky = library->LoadOrFallback(_skyPath, Format("object '{0}'", Object().Name()));
            }
        }
    }
    return _sky;
}

} // namespace Engine
