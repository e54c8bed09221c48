// The frame rate the application loop aims for (0: as fast as the display allows).
#pragma once

namespace Engine {

struct FramePacing {
    int targetFrameRate = 0;
};

} // namespace Engine
