// Scope component registration.
#include "engine/di/DiComponents.h"

#include "engine/di/ObjectContext.h"
#include "engine/di/SceneContext.h"

namespace Engine {

// Ties each scope component class to the string under which the registry can look it up.
void RegisterDiComponents(ComponentRegistry& registry) {
    registry.Register<SceneContext>("SceneContext");
    registry.Register<ObjectContext>("ObjectContext");
}

} // namespace Engine
