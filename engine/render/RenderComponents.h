// Registers the render components by name for scene and template files:
// MeshRenderer, Camera, DirectionalLight, RenderEnvironment, TextLabel, ParticleSystem,
// ParticleGroup.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterRenderComponents(ComponentRegistry& registry);

} // namespace Engine
