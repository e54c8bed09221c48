// Registers the animation components by name for scene and template files: Animator.
#pragma once

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterAnimComponents(ComponentRegistry& registry);

} // namespace Engine
