// Registration of the camera components with the component registry.
#include "engine/camera/CameraComponents.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterCameraComponents(ComponentRegistry& registry) {
    registry.Register<VirtualCamera>("VirtualCamera");
}

} // namespace Engine
