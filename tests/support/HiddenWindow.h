// The window of the tests that draw: never shown, fixed frame time, no vsync, the game's own
// content folder. Null where this machine cannot make an OpenGL ES context; the test then skips
// with the reason.
#pragma once

#include "engine/platform/Application.h"

#include <memory>
#include <string>

namespace TestSupport {

inline std::unique_ptr<Engine::Application> OpenHiddenWindow(Engine::Services& services, Engine::Vec2i size,
                                                             std::string& error) {
    Engine::ApplicationOptions options;
    options.hiddenWindow = true;
    options.windowSize = size;
    options.fixedTimestep = true;
    options.vsync = false;
    options.contentRoot = HATCHLING_DEFAULT_CONTENT_DIR;
    auto app = std::make_unique<Engine::Application>(options, &services);
    if (!app->Initialize(error)) {
        return nullptr;
    }
    return app;
}

} // namespace TestSupport
