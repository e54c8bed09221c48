// One virtual camera of the level: its shot type and the camera itself.
#pragma once

#include "game/core/Enumerations.h"

namespace Engine {
class VirtualCamera;
}

namespace Game::Camera {

struct VirtualCameraData {
    EVirtualCamera Type = EVirtualCamera::Main;
    Engine::VirtualCamera* Camera = nullptr; // none in the empty record
};

} // namespace Game::Camera
