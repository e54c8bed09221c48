// Registers the scope components by name for scene files: "SceneContext", "ObjectContext".
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterDiComponents(ComponentRegistry& registry);

} // namespace Engine
