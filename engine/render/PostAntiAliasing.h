// Smooth edges where the driver gives no multisampled window: the 3D scene is drawn into a
// colour texture of the window's size, and one full-screen pass (fast approximate
// anti-aliasing) blends each pixel along the edge it lies on into the window. The interface is
// drawn afterwards, straight into the window, so text stays crisp.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/GlProgram.h"

#include <string>

namespace Engine {

class PostAntiAliasing {
public:
    PostAntiAliasing() = default;
    ~PostAntiAliasing();
    PostAntiAliasing(const PostAntiAliasing&) = delete;
    PostAntiAliasing& operator=(const PostAntiAliasing&) = delete;

    // Needs a current GL ES 3 context; false with a message when the program cannot be built.
    bool Initialize(std::string& error);

    // Whether the window's framebuffer really blends edges: a slanted edge is drawn into a
    // corner of it and read back. Some drivers report samples and still draw hard edges.
    bool WindowSmoothsEdges();

    // The framebuffer the scene is drawn into, (re)made at this size; 0 when it cannot be made,
    // and the caller then draws straight into its own target.
    unsigned Begin(Vec2i size);
    // Draws the scene texture, smoothed, into the given framebuffer.
    void Resolve(unsigned framebuffer, Vec2i size);

private:
    void Release();

    GlProgram _program;
    GlProgram _probe;
    unsigned _framebuffer = 0, _color = 0, _depth = 0, _emptyVao = 0;
    Vec2i _size{0, 0};
    bool _failed = false; // the framebuffer could not be made at _size
};

} // namespace Engine
