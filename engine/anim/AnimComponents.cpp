// Registration of the animation components.
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"

namespace Engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<Animator>("Animator");
}

} // namespace Engine
