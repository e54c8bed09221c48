// SDL window, GL ES 3 context, read-back and PNG writing.
#include "engine/ui/UiPreviewWindow.h"

#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/ISdlEventSink.h"
#include "engine/ui/DriverAllocations.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <vector>

namespace Engine {

// Owns an SDL window and its GL context, and turns what was drawn into pixels or a PNG. The
// constructor starts SDL video, opens the window and makes the context; the destructor undoes
// these in reverse. A frame runs as PumpEvents, Clear, the caller's drawing, an optional ReadPixel
// or SaveScreenshot, then Present. Drawing and read-back work in drawable pixels, which can
// outnumber the window's units on a high-density display.
UiPreviewWindow::UiPreviewWindow(Vec2i size, const std::string& title) {
    DriverAllocations driver;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw Error(Format("Cannot start SDL video: {0}", SDL_GetError()));
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!_window) {
        // The reason is copied before the clean-up, since later SDL calls may overwrite the error
        // text. A constructor that throws gets no destructor call, so each failure path has to
        // undo the earlier steps itself.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error(Format("Cannot open a window: {0}", reason));
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error(Format("Cannot create an OpenGL ES 3 context: {0}", reason));
    }
    // The swap interval applies to the current context, so this has to follow
    // SDL_GL_CreateContext, which makes the new context current. With 1, Present waits for the
    // display's refresh where the driver supports it.
    SDL_GL_SetSwapInterval(1);
    Log::Info("Preview window {0}x{1}, {2}", size.x, size.y,
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

UiPreviewWindow::~UiPreviewWindow() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2i UiPreviewWindow::DrawableSize() const {
    Vec2i size(0);
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

Vec2i UiPreviewWindow::WindowSize() const {
    Vec2i size(0);
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

void UiPreviewWindow::Clear(const Color& color) {
    const Vec2i size = DrawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(color.x, color.y, color.z, color.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool UiPreviewWindow::PumpEvents(ISdlEventSink* sink) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            // The loop goes on after a quit request, so the queue is still emptied and the sink
            // sees the quit event too.
            open = false;
        }
        if (sink) {
            sink->HandleSdlEvent(event);
        }
    }
    return open;
}

void UiPreviewWindow::Present() {
    SDL_GL_SwapWindow(_window);
}

Vec4 UiPreviewWindow::ReadPixel(int x, int y) const {
    uint8_t rgba[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom. In a drawable 600 high, y = 0 reads row 599 and y = 599
    // reads row 0.
    glReadPixels(x, DrawableSize().y - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return Vec4(rgba[0], rgba[1], rgba[2], rgba[3]) / 255.f;
}

bool UiPreviewWindow::SaveScreenshot(const std::filesystem::path& file) const {
    const Vec2i size = DrawableSize();
    std::vector<uint8_t> pixels(size_t(size.x) * size_t(size.y) * 4);
    // Rows are packed without padding, matching the stride of size.x * 4 given to the PNG encoder
    // below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = 255; // a screenshot is opaque whatever the blending left in alpha
    }
    stbi_flip_vertically_on_write(1); // GL rows start at the bottom
    // Encoded in memory and written like every other output (atomically, regular files only).
    std::string bytes;
    // The encoder may call this several times with successive pieces, so each one is appended. The
    // lambda captures nothing, which lets it convert to the plain function pointer stb expects;
    // the string arrives through context.
    auto append = [](void* context, void* data, int length) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(length));
    };
    std::string error;
    if (!stbi_write_png_to_func(append, &bytes, size.x, size.y, 4, pixels.data(), size.x * 4)) {
        error = file.string() + ": cannot encode the picture";
    }
    // An encoding error short-circuits the write, so a failed encode never touches the file, and
    // both kinds of failure share one log line.
    if (!error.empty() || !WriteFileAtomically(file, bytes, error)) {
        Log::Error("Screenshot: {0}", error);
        return false;
    }
    return true;
}

} // namespace Engine
