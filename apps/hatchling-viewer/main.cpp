// hatchling-viewer: shows one scene or template file, for designers and for screenshots.
#include "engine/anim/AnimComponents.h"
#include "engine/core/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/runtime/SceneViewer.h"

#include <iostream>

int main(int argc, char** argv) {
    // Leaves out the program name, so the parser sees only the arguments.
    std::vector<std::string> args(argv + 1, argv + argc);
    Engine::SceneViewerOptions options;
    std::string error;
    // A bad command line prints the error and the usage to stderr and returns 2, whereas requested
    // help goes to stdout and returns 0.
    if (!Engine::ParseSceneViewerArgs(args, options, error)) {
        std::cerr << "hatchling-viewer: " << error << "\n" << Engine::SceneViewerUsage("hatchling-viewer");
        return 2;
    }
    if (options.help) {
        std::cout << Engine::SceneViewerUsage("hatchling-viewer");
        return 0;
    }
    // Render and animation components are registered before the viewer receives the registry.
    Engine::ComponentRegistry registry;
    Engine::RegisterRenderComponents(registry);
    Engine::RegisterAnimComponents(registry);
    return Engine::RunSceneViewer(options, registry);
}
