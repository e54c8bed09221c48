// The scene viewer.
#include "engine/runtime/SceneViewer.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"

#include <charconv>

namespace Engine {

namespace {
// Turns command-line flags into options, then runs the engine to show a single file.
// RunSceneViewer derives the shell settings from the options, starts the runtime and builds the
// file into a new active scene. Only then does it add surroundings, because that step goes by what
// the render world already lists. It returns 2 for flags that contradict each other, 1 when the
// start or the load fails, and otherwise what the runtime's Run returns.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character that does not fit, so the end test refuses "12a";
    // empty or out-of-range text sets ec instead.
    return ec == std::errc() && ptr == end;
}
} // namespace

std::string SceneViewerUsage(const std::string& program) {
    return Format("Usage: {0} --scene FILE [--frames N] [--screenshot FILE] [--size WxH] [--content DIR] "
                  "[--headless] [--stats]\n"
                  "  --scene FILE       scene or template file to show\n"
                  "  --frames N         stop after N frames (default: until closed; 120 with --screenshot)\n"
                  "  --screenshot FILE  write a PNG of the last frame\n"
                  "  --size WxH         window size in points (default 720x1280)\n"
                  "  --content DIR      content folder (default: the one above the scene file)\n"
                  "  --headless         no window and no drawing (checks that the file loads and runs)\n"
                  "  --stats            show the frame statistics (F10 toggles them)\n"
                  "Keys: F10 statistics, F11 fullscreen, F12 screenshot. Without a display set "
                  "SDL_VIDEODRIVER=offscreen.",
                  program);
}

bool ParseSceneViewerArgs(const std::vector<std::string>& args, SceneViewerOptions& options,
                          std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the argument after the flag and moves i onto it, so the loop does not read the
        // value as a flag. It is taken as it stands, even when it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = Format("{0}: needs a value", flag);
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--stats") {
            options.stats = true;
        } else if (flag == "--scene") {
            if (!value(text)) {
                return false;
            }
            options.sceneFile = text;
        } else if (flag == "--content") {
            if (!value(text)) {
                return false;
            }
            options.contentRoot = text;
        } else if (flag == "--screenshot") {
            if (!value(text)) {
                return false;
            }
            options.screenshot = text;
        } else if (flag == "--frames") {
            if (!value(text)) {
                return false;
            }
            // ParseInt writes straight into the options, so they may be changed even when this
            // returns false ("0" leaves 0 there); callers should use them only after true. Zero is
            // refused because it stands for "no limit given".
            if (!ParseInt(text, options.frames) || options.frames < 1) {
                error = Format("--frames: '{0}' is not a whole number of at least 1", text);
                return false;
            }
        } else if (flag == "--size") {
            if (!value(text)) {
                return false;
            }
            // Splits at the first x: "720x1280" gives 720 and 1280, while "720x" leaves an empty
            // height that ParseInt refuses. The local size keeps the options' old value until both
            // numbers pass.
            const size_t x = text.find('x');
            Vec2i size{0};
            if (x == std::string::npos || !ParseInt(text.substr(0, x), size.x) ||
                !ParseInt(text.substr(x + 1), size.y) || size.x < 16 || size.y < 16 || size.x > 8192 ||
                size.y > 8192) {
                error = Format("--size: '{0}' is not WIDTHxHEIGHT between 16 and 8192, e.g. 720x1280", text);
                return false;
            }
            options.size = size;
        } else {
            error = Format("{0}: unknown flag", flag);
            return false;
        }
    }
    // Checked after the loop so flags may come in any order; asking for help needs no scene.
    if (!options.help && options.sceneFile.empty()) {
        error = "--scene FILE is required";
        return false;
    }
    return true;
}

std::filesystem::path FindContentRoot(const std::filesystem::path& file) {
    // Made absolute first, so that a bare file name still has parent folders to climb. For
    // /game/content/scenes/a.json the loop tries /game/content/scenes, then returns /game/content.
    const std::filesystem::path absolute = std::filesystem::absolute(file);
    for (std::filesystem::path p = absolute.parent_path(); !p.empty(); p = p.parent_path()) {
        if (p.filename() == "content") {
            return p;
        }
        // The root folder is its own parent, so p would never become empty and the loop would not
        // end without this.
        if (p == p.parent_path()) {
            break;
        }
    }
    return absolute.parent_path();
}

// A template shown on its own gets what a scene would bring: a sun, surroundings and a camera
// that frames everything it draws.
void AddMissingSurroundings(Scene& scene, RenderWorld& world) {
    // Lights, environment and camera are each judged on their own, so a file that brings only a
    // sun still gets the other two.
    if (world.Lights().empty()) {
        GameObject& sun = scene.CreateObject("Viewer Sun");
        sun.GetTransform().SetLocalEulerAngles({50.f, -30.f, 0.f});
        sun.AddComponent<DirectionalLight>();
    }
    if (world.Environments().empty()) {
        scene.CreateObject("Viewer Environment").AddComponent<RenderEnvironment>();
    }
    // A file with its own camera also gets no ground, as the ground is sized from the bounds
    // measured for the viewer camera.
    if (!world.Cameras().empty()) {
        return;
    }
    // Starts inside out so the first mesh sets both corners; with no mesh at all lo stays above
    // hi, which the test after the loop detects.
    Vec3 lo{1e9f}, hi{-1e9f};
    for (MeshRenderer* r : world.MeshRenderers()) {
        const Vec3 p = r->GetTransform().Position();
        // Half the diagonal of the scaled size, which holds for any rotation about the centre: a 2
        // x 2 x 1 mesh at scale 1 has diagonal 3 and reaches 1.5 each way.
        const float radius = glm::length(r->Mesh().size * r->GetTransform().LossyScale()) * 0.5f;
        lo = glm::min(lo, p - Vec3(radius));
        hi = glm::max(hi, p + Vec3(radius));
    }
    if (lo.x > hi.x) {
        lo = Vec3(-1.f);
        hi = Vec3(1.f);
    }
    const Vec3 centre = (lo + hi) * 0.5f;
    // The floor of 0.5 keeps the camera at least 1.1 units from the centre of a tiny model. An
    // empty file's box from -1 to 1 gives about 1.73, so the camera stands about 3.8 away.
    const float radius = std::max(0.5f, glm::length(hi - lo) * 0.5f);
    // Something to stand on and catch the shadow.
    GameObject& ground = scene.CreateObject("Viewer Ground");
    // Placed at the bottom of the measured bounds. The ground is created after the measuring loop,
    // so its large plane does not push the camera back.
    ground.GetTransform().SetPosition({centre.x, lo.y, centre.z});
    auto& plane = ground.AddComponent<MeshRenderer>();
    plane.SetMesh({EMeshKind::Plane, Vec3(radius * 8.f, 1.f, radius * 8.f), 0.f, 1});
    plane.PropertyBlock().SetColor("_Color", Color(0.62f, 0.66f, 0.7f, 1.f));
    // Characters face +z: look at them from the front, a little from above and the side.
    GameObject& cameraObject = scene.CreateObject("Viewer Camera");
    // This is the way the camera looks; subtracting it from the centre puts the camera on the +x,
    // +y, +z side. The same vector sets the rotation, so changing it keeps the model centred.
    const Vec3 direction = glm::normalize(Vec3(-0.5f, -0.4f, -1.f));
    cameraObject.GetTransform().SetPosition(centre - direction * radius * 2.2f);
    cameraObject.GetTransform().SetRotation(glm::quatLookAtLH(direction, Vec3(0.f, 1.f, 0.f)));
    cameraObject.AddComponent<Camera>();
}

bool LoadViewedFile(Scene& scene, SceneLoader& loader, const std::filesystem::path& file) {
    std::string error;
    auto json = LoadJsonFile(file, error);
    if (!json) {
        Log::Error("{0}", error);
        return false;
    }
    std::vector<std::string> errors;
    bool loaded = false;
    // An object with an "objects" member is read as a scene; any other JSON goes to the loader as
    // a template.
    if (json->is_object() && json->contains("objects")) {
        loaded = loader.LoadSceneJson(scene, *json, file.string(), errors);
    } else {
        loaded = loader.InstantiateJson(scene, *json, file.string(), nullptr, errors) != nullptr;
    }
    // Errors are logged whatever the result, since only the loader's result decides whether the
    // load counts as failed.
    for (const std::string& e : errors) {
        Log::Error("{0}", e);
    }
    return loaded;
}

int RunSceneViewer(const SceneViewerOptions& options, ComponentRegistry& registry,
                   const std::function<void(Runtime&)>& configure) {
    const std::filesystem::path contentRoot =
        options.contentRoot.empty() ? FindContentRoot(options.sceneFile) : options.contentRoot;
    std::string error;

    ApplicationOptions appOptions;
    appOptions.headless = options.headless;
    appOptions.windowSize = options.size;
    appOptions.title = Format("Hatchling viewer - {0}", options.sceneFile.filename().string());
    appOptions.contentRoot = contentRoot;
    // An explicit count wins: 30 frames stay 30 with or without a screenshot. Without one, a
    // screenshot run stops after 120 and a plain run gets 0, which means until closed.
    appOptions.frameLimit = options.frames > 0 ? options.frames : (options.screenshot.empty() ? 0 : 120);
    appOptions.screenshotPath = options.screenshot;
    // A run that ends by itself is for pictures and checks: make it reproducible and quick.
    appOptions.fixedTimestep = appOptions.frameLimit > 0;
    // Refused before the runtime is built, so this mistake opens no window.
    if (!options.screenshot.empty() && options.headless) {
        Log::Error("--screenshot: a headless run draws nothing; run without --headless (with "
                   "SDL_VIDEODRIVER=offscreen when there is no display)");
        return 2;
    }

    RuntimeOptions runtimeOptions;
    // The shell settings are copied here, so changes to appOptions below this line would not reach
    // the runtime.
    runtimeOptions.shell = appOptions;
    // Only what a file shown on its own needs: drawing and animation.
    runtimeOptions.DrawOnly();
    Runtime runtime(runtimeOptions, registry);
    if (!runtime.Start(error)) {
        Log::Error("{0}", error);
        return 1;
    }
    Application& app = *runtime.Shell();
    // Asking for statistics is ignored rather than an error when the application has no renderer.
    if (options.stats && app.GetRenderer()) {
        app.GetRenderer()->SetStatsOverlayVisible(true);
    }
    if (configure) {
        configure(runtime);
    }
    SceneManager& scenes = runtime.Scenes();
    SceneLoader& loader = runtime.Loader();

    Scene& scene = scenes.CreateScene(options.sceneFile.stem().string());
    scenes.SetActiveScene(scene);
    if (!LoadViewedFile(scene, loader, options.sceneFile)) {
        return 1;
    }
    AddMissingSurroundings(scene, app.World());
    return runtime.Run();
}

} // namespace Engine
