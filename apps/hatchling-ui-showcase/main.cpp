// hatchling-ui-showcase: opens a window, runs an interface screen from a scene file (by default
// content/scenes/ui-showcase.json) through the engine runtime and, if asked, saves a screenshot.
//   SDL_VIDEODRIVER=offscreen hatchling-ui-showcase --frames 60 --screenshot ui.png
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "game/utilities/SafeArea.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>

using namespace Engine;

namespace {

// Parse fills this from the command line and Run only reads it. The initial values are the
// defaults for options that aren't given.
struct Options {
    int frames = 0; // 0: until the window closes
    // Empty means no screenshot was asked for.
    std::string screenshot;
    // Stays empty until the end of Parse, which then puts in the default scene below the content
    // folder.
    std::filesystem::path scene;
    std::filesystem::path content = HATCHLING_DEFAULT_CONTENT_DIR;
    Vec2i size{540, 960};
    std::optional<Vec4> safeArea; // pixels of the drawable
};

const char* kUsage = R"(Usage: hatchling-ui-showcase [options]
  --frames N          run N frames, then quit (default: until the window is closed)
  --screenshot FILE   after the last frame, save the screen as a PNG
  --scene FILE        scene file to show (default: <content>/scenes/ui-showcase.json)
  --content DIR       content folder (default: the source tree's content/)
  --size WxH          window size in pixels (default 540x960)
  --safe-area X,Y,W,H safe area in pixels, to preview notched screens
  --help              this text
)";

// Reads exactly count integers split by separator. Every part but the last ends at the next
// separator, and the last takes all the remaining text, so a surplus number fails: "540x960" gives
// 540 and 960, but "540x960x2" is refused because "960x2" isn't a whole number. On failure, out
// may already hold the earlier numbers.
bool ParseInts(std::string_view text, char separator, int* out, int count) {
    for (int i = 0; i < count; ++i) {
        const size_t end = i + 1 < count ? text.find(separator) : text.size();
        if (end == std::string_view::npos) {
            return false;
        }
        const auto part = text.substr(0, end);
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), out[i]);
        // from_chars stops at the first character it can't use, so the end pointer must be checked
        // too: "60abc" reads 60 without an error code. Empty parts and numbers too large for an
        // int set ec.
        if (ec != std::errc() || ptr != part.data() + part.size()) {
            return false;
        }
        text = i + 1 < count ? text.substr(end + 1) : std::string_view();
    }
    return true;
}

// Returns an error message, or empty when the options are good.
std::string Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Advances the loop's own index, so the value consumed here isn't read again as an option.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        // Handled before a value is taken, because --help is the option that stands alone.
        if (flag == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        const std::optional<std::string> v = value();
        if (!v) {
            return Format("{0}: missing value", flag);
        }
        if (flag == "--frames") {
            int n = 0;
            // With a count of 1 the separator is never searched for, so the space has no effect.
            if (!ParseInts(*v, ' ', &n, 1) || n < 0) {
                return Format("--frames: '{0}' is not a whole number of frames", *v);
            }
            options.frames = n;
        } else if (flag == "--screenshot") {
            options.screenshot = *v;
        } else if (flag == "--scene") {
            options.scene = *v;
        } else if (flag == "--content") {
            options.content = *v;
        } else if (flag == "--size") {
            int wh[2];
            // The order matters: wh is uninitialised until ParseInts succeeds, and || stops before
            // the range checks if it fails.
            if (!ParseInts(*v, 'x', wh, 2) || wh[0] < 16 || wh[1] < 16 || wh[0] > 8192 || wh[1] > 8192) {
                return Format("--size: '{0}' is not WIDTHxHEIGHT between 16 and 8192", *v);
            }
            options.size = {wh[0], wh[1]};
        } else if (flag == "--safe-area") {
            int r[4];
            // Only the width and height must be positive; X and Y may be zero or negative.
            if (!ParseInts(*v, ',', r, 4) || r[2] <= 0 || r[3] <= 0) {
                return Format("--safe-area: '{0}' is not X,Y,WIDTH,HEIGHT", *v);
            }
            options.safeArea = Vec4(float(r[0]), float(r[1]), float(r[2]), float(r[3]));
        } else {
            return Format("unknown option '{0}' (see --help)", flag);
        }
    }
    // Done after the loop so that --content counts wherever it stands on the command line.
    if (options.scene.empty()) {
        options.scene = options.content / "scenes" / "ui-showcase.json";
    }
    // The screenshot is saved after the last frame, so a run without a limit gets one of 60
    // frames, a second at the fixed step. An explicit --frames 0 is treated the same way.
    if (options.frames == 0 && !options.screenshot.empty()) {
        options.frames = 60;
    }
    return {};
}

// Sets up the runtime, loads the scene into it and hands over to the frame loop, whose result
// becomes the exit code. Failures to start or load are printed and return 1; exceptions are left
// to main.
int Run(const Options& options) {
    RuntimeOptions runtimeOptions;
    // A reference, so the settings below land in runtimeOptions, which the Runtime is built from.
    ApplicationOptions& shell = runtimeOptions.shell;
    shell.title = "Hatchling UI showcase";
    shell.windowSize = options.size;
    shell.contentRoot = options.content;
    shell.frameLimit = options.frames;
    shell.screenshotPath = options.screenshot;
    // Every frame is a 60th of a second, as on the device the screens are made for.
    shell.fixedTimestep = true;
    runtimeOptions.safeArea = options.safeArea;
    // An interface screen on its own: pointer, interface and its drawing only.
    runtimeOptions.physics = false;
    runtimeOptions.cameraBrain = false;
    runtimeOptions.audio = false;
    runtimeOptions.devUi = false;
    runtimeOptions.tweens = false;
    // Filled before the runtime is built and the scene file is loaded, so the interface components
    // are already known by then.
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    Game::Utilities::RegisterUtilityUiComponents(registry);
    Runtime runtime(runtimeOptions, registry);
    std::string error;
    if (!runtime.Start(error)) {
        std::fprintf(stderr, "hatchling-ui-showcase: %s\n", error.c_str());
        return 1;
    }

    SceneManager& scenes = runtime.Scenes();
    Scene& scene = scenes.CreateScene("ui-showcase");
    scenes.SetActiveScene(scene);
    std::vector<std::string> errors;
    // The loader can report several problems for one file; each is printed on its own line.
    if (!runtime.Loader().LoadSceneFile(scene, options.scene, errors)) {
        for (const std::string& e : errors) {
            std::fprintf(stderr, "%s\n", e.c_str());
        }
        return 1;
    }
    runtime.Ui()->Font(); // fails here, with what to install, rather than in the middle of a frame
    return runtime.Run();
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    // Exit code 2 means a bad command line, while 1 means that the run itself failed.
    if (const std::string error = Parse(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "hatchling-ui-showcase: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hatchling-ui-showcase: %s\n", e.what());
        return 1;
    }
}
