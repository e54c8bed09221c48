// Makes the path components known to scene and template files by name.
#pragma once

namespace Engine {

class ComponentRegistry;

// "SplinePath", "PathProjector".
void RegisterPathComponents(ComponentRegistry& registry);

} // namespace Engine
