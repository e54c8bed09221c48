// Registration of the path components with the component registry.
#include "engine/path/PathComponents.h"

#include "engine/path/PathProjector.h"
#include "engine/path/SplinePath.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterPathComponents(ComponentRegistry& registry) {
    registry.Register<SplinePath>("SplinePath");
    registry.Register<PathProjector>("PathProjector");
}

} // namespace Engine
