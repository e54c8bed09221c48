// One virtual camera of the level: its shot type and the camera itself.
#pragma once

#include "game/camera/IVirtualCamera.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Camera {

struct VirtualCameraData {
    EVirtualCamera Type = EVirtualCamera::Main;
    IVirtualCamera* Camera = nullptr; // none in the empty record
};

} // namespace Game::Camera
