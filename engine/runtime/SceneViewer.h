// Loads one scene or template file and shows it: the designers' viewer, and what the game runs
// for --scene. A template gets a camera framing it, a sun and a sky when it brings none.
//
//   SceneViewerOptions options;
//   if (!ParseSceneViewerArgs(args, options, error)) ...
//   ComponentRegistry registry;  RegisterRenderComponents(registry); RegisterAnimComponents(registry);
//   return RunSceneViewer(options, registry);
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

struct SceneViewerOptions {
    std::filesystem::path sceneFile;
    std::filesystem::path contentRoot; // empty: the "content" folder above the scene file
    int frames = 0;                    // 0: until the window closes (120 with a screenshot)
    std::filesystem::path screenshot;
    Vec2i size{720, 1280};
    bool headless = false;
    bool stats = false; // statistics overlay on from the start
    bool help = false;
};

// Reads --scene FILE, --frames N, --screenshot FILE, --size WxH, --content DIR, --headless,
// --stats, --help. Unknown flags and bad values are errors naming the flag.
bool ParseSceneViewerArgs(const std::vector<std::string>& args, SceneViewerOptions& options,
                          std::string& error);
std::string SceneViewerUsage(const std::string& program);

// Runs the viewer; returns the process exit code. Errors are logged, naming the file and field.
// configure, when given, runs after the runtime started and before the file is loaded
// (register more services there).
int RunSceneViewer(const SceneViewerOptions& options, ComponentRegistry& registry,
                   const std::function<void(Runtime&)>& configure = {});

class Scene;
class SceneLoader;
class RenderWorld;

// Loads a scene file (a list of objects) or a template file (one object) into the scene,
// logging every error. False when nothing could be built.
bool LoadViewedFile(Scene& scene, SceneLoader& loader, const std::filesystem::path& file);

// Adds what a file shown on its own lacks: a sun, a sky and ground, and a camera framing it.
void AddMissingSurroundings(Scene& scene, RenderWorld& world);

// The content folder for a file: the nearest ancestor folder named "content", else the
// file's own folder.
std::filesystem::path FindContentRoot(const std::filesystem::path& file);

} // namespace Engine
