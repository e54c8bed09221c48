// Makes the camera components known to scene and template files by name.
#pragma once

namespace Engine {

class ComponentRegistry;

// "VirtualCamera".
void RegisterCameraComponents(ComponentRegistry& registry);

} // namespace Engine
