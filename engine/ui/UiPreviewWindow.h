// A plain SDL window with an OpenGL ES 3 context for looking at interface screens on their own
// (the showcase program, rendering tests) and saving what was drawn as a PNG. Works with SDL's
// offscreen video driver, so screenshots need no display.
#pragma once

#include "engine/core/Math.h"

#include <filesystem>
#include <string>

struct SDL_Window;

namespace Engine {

class ISdlEventSink;

class UiPreviewWindow {
public:
    // Throws Error with SDL's reason when no window or context can be made.
    UiPreviewWindow(Vec2i size, const std::string& title);
    ~UiPreviewWindow();
    UiPreviewWindow(const UiPreviewWindow&) = delete;
    UiPreviewWindow& operator=(const UiPreviewWindow&) = delete;

    Vec2i DrawableSize() const;
    Vec2i WindowSize() const;
    void Clear(const Color& color);
    // Hands every pending event to the sink; false once the window was asked to close.
    bool PumpEvents(ISdlEventSink* sink);
    void Present();
    // Reads back what was drawn this frame (call before Present). False and a logged error
    // naming the file when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& file) const;
    // The pixel at x, y (origin top left) as RGBA; for rendering tests.
    Vec4 ReadPixel(int x, int y) const;

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

} // namespace Engine
