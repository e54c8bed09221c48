// hatchling-pictures: renders the interface pictures the configuration names (creatures, their
// silhouettes and icons, the settings' backgrounds and icons) from the game's own templates.
// See docs/pictures.md.
#include "PictureJobs.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/Snapshot.h"
#include "engine/runtime/Runtime.h"
#include "game/installers/GameComponents.h"

#include <iostream>

namespace {

using namespace Engine;
using Pictures::EPictureKind;
using Pictures::PictureJob;

// Renders the pictures a configuration names and writes them as PNG files. The arguments select
// the configuration, the output folder and a filter; the job list is then collected and either
// printed or drawn, and printing ends before any window or renderer exists. For drawing, one
// hidden runtime serves the whole run, and each job builds a scene of its own, lets it settle,
// takes a snapshot, finishes the image and empties the scene again. Creatures are framed to fit
// their rendered shape, while settings are seen from fixed camera positions. A failed picture is
// logged and the next one is tried, with the exit code telling the result.
constexpr Vec2i kPictureSize{256, 256};
constexpr Vec2i kBackgroundSize{512, 288};
const Color kSilhouetteColour{0.13f, 0.11f, 0.2f, 1.f};
const Color kIconOutline{1.f, 1.f, 1.f, 1.f};
const Color kInk{0.16f, 0.13f, 0.27f, 1.f}; // the interface's outline colour

// A round badge: the picture inside a circle, a white ring and a thin ink edge, transparent
// outside, so it sits in the interface's round slots. Edges are anti-aliased by distance.
Image RoundBadge(const Image& picture) {
    Image out = picture;
    const float size = float(std::min(picture.width, picture.height));
    // For a 256 pixel picture the badge ends at radius 127, the ink edge is about 5.6 wide and the
    // ring 12.8, which leaves the picture a radius of about 108.6. The pixel taken off the radius
    // keeps the circle's edge from being cut by the image border.
    const float outer = size * 0.5f - 1.f, ink = size * 0.022f, ring = size * 0.05f;
    const Vec2 centre{picture.width * 0.5f, picture.height * 0.5f};
    // Takes how far a pixel's centre lies inside a circle and returns the covered share: 0.5
    // exactly on the edge, 1 from half a pixel inside, 0 from half a pixel outside.
    const auto coverage = [](float inside) { return std::clamp(inside + 0.5f, 0.f, 1.f); };
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            uint8_t* p = &out.rgba[(size_t(y) * picture.width + size_t(x)) * 4];
            const float d = glm::length(Vec2(float(x) + 0.5f, float(y) + 0.5f) - centre);
            // Each band is the coverage of its own circle minus what the bands inside it already
            // took, so the three parts add up to the coverage of the outer circle and neighbouring
            // bands leave no gap.
            const float picturePart = coverage(outer - ink - ring - d);
            const float ringPart = coverage(outer - ink - d) - picturePart;
            const float inkPart = coverage(outer - d) - picturePart - ringPart;
            for (int c = 0; c < 3; ++c) {
                const float sum = p[c] * picturePart + 255.f * ringPart + kInk[c] * 255.f * inkPart;
                // Dividing by the total coverage keeps the colour at full strength on the outer
                // edge, where alpha alone carries the fading. The small minimum avoids dividing by
                // zero outside the circle.
                p[c] = uint8_t(
                    std::lround(std::min(sum / std::max(picturePart + ringPart + inkPart, 1e-3f), 255.f)));
            }
            // The source's alpha is replaced, not combined, so the picture handed in is expected
            // to be opaque.
            p[3] = uint8_t(std::lround((picturePart + ringPart + inkPart) * 255.f));
        }
    }
    return out;
}

struct Options {
    std::filesystem::path content = HATCHLING_DEFAULT_CONTENT_DIR;
    std::filesystem::path out; // empty: the content folder
    std::string configVersion = "V00";
    // Matched as plain text anywhere in the output path; when left empty it matches each path.
    std::string only;
    bool list = false;
    bool help = false;
};

const char* const kUsage = R"(hatchling-pictures [options]
  --content DIR     read the content from DIR (default: the repository's content folder)
  --config V        the configuration whose pictures to make (default V00)
  --out DIR         write the pictures under DIR instead of the content folder
  --only TEXT       make only the pictures whose path contains TEXT
  --list            print the pictures and what each is made from, make nothing
)";

// Returns false with the message set at the first bad argument. A help flag does not end the
// parsing, so a wrong flag after it is still an error, and a repeated option keeps its last value.
bool ParseArgs(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the next argument whatever it looks like and moves the loop index past it, so a
        // value is never read again as a flag. It is generic because the targets are both paths
        // and strings.
        const auto value = [&](auto& target) {
            if (i + 1 >= args.size()) {
                error = Format("{0}: needs a value", flag);
                return false;
            }
            target = args[++i];
            return true;
        };
        if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--list") {
            options.list = true;
        } else if (flag == "--content") {
            if (!value(options.content)) {
                return false;
            }
        } else if (flag == "--out") {
            if (!value(options.out)) {
                return false;
            }
        } else if (flag == "--only") {
            if (!value(options.only)) {
                return false;
            }
        } else if (flag == "--config") {
            if (!value(options.configVersion)) {
                return false;
            }
            // A version, not a path: it names a file inside the content folder.
            if (options.configVersion.size() != 3 || options.configVersion[0] != 'V' ||
                !std::isdigit(static_cast<unsigned char>(options.configVersion[1])) ||
                !std::isdigit(static_cast<unsigned char>(options.configVersion[2]))) {
                error = Format("--config: '{0}' is not a version such as V00", options.configVersion);
                return false;
            }
        } else {
            error = Format("{0}: unknown flag", flag);
            return false;
        }
    }
    return true;
}

const char* KindName(EPictureKind kind) {
    switch (kind) {
    case EPictureKind::Creature:
        return "creature";
    case EPictureKind::Silhouette:
        return "silhouette";
    case EPictureKind::Icon:
        return "icon";
    case EPictureKind::Background:
        return "background";
    case EPictureKind::SettingIcon:
        return "setting icon";
    }
    // Reached only for a value outside the enumerators; leaving out a default case lets the
    // compiler warn when a new kind has no name here.
    return "?";
}

// Draws one job at a time inside a runtime that is already started. It keeps references to the
// runtime and its parts, so the runtime must outlive it, and the constructor dereferences the
// renderer, so the caller has to check that there is one.
class PictureMaker {
public:
    PictureMaker(Runtime& runtime, const std::filesystem::path& content)
        : _runtime(runtime), _scenes(runtime.Scenes()), _loader(runtime.Loader()), _content(content),
          _snapshot(*runtime.Shell()->GetRenderer()) {}

    bool Make(const PictureJob& job, Image& picture, std::string& error) {
        // The counter gives each scene its own name. The scene is made active before anything is
        // built in it.
        Scene& scene = _scenes.CreateScene(Format("Picture {0}", ++_count));
        _scenes.SetActiveScene(scene);
        const bool made = job.kind == EPictureKind::Background || job.kind == EPictureKind::SettingIcon
                              ? MakeSetting(scene, job, picture, error)
                              : MakeCreature(scene, job, picture, error);
        // Clearing up happens after success and failure alike, so a half-built subject does not
        // stay behind for the next job. The result is kept in a variable for that reason instead
        // of being returned at once.
        for (GameObject* root : scene.RootObjects()) {
            scene.Destroy(*root);
        }
        scene.ProcessDestroyed();
        return made;
    }

private:
    // Lets Awake/Start and the animators run once, so the model stands in its resting pose.
    void Settle() {
        for (int i = 0; i < 3; ++i) {
            _runtime.Step();
        }
    }

    // Problems met while building are logged as warnings and do not fail the call as long as an
    // object comes back. The error text is set just when there is none.
    GameObject* Instantiate(Scene& scene, const std::string& path, std::string& error) {
        std::vector<std::string> errors;
        GameObject* object = _loader.Instantiate(scene, path, nullptr, errors);
        for (const std::string& e : errors) {
            Log::Warning("{0}", e);
        }
        if (!object) {
            error = Format("{0}: cannot be built", path);
        }
        return object;
    }

    bool MakeCreature(Scene& scene, const PictureJob& job, Image& picture, std::string& error) {
        GameObject* subject = Instantiate(scene, job.source, error);
        if (!subject) {
            return false;
        }
        // Settling comes before measuring, because the camera is fitted to the points of the pose
        // the model ends up in.
        Settle();
        const std::vector<Vec3> points = RenderPoints(*subject);
        const auto bounds = RenderBounds(*subject);
        // A template can be built and still have nothing to render; without points there is
        // nothing to frame, and the bounds are needed for the shadow distance below.
        if (points.empty() || !bounds) {
            error = Format("{0}: draws nothing", job.source);
            return false;
        }
        // Characters face +z; looking back at them from their left front turns the head
        // towards the viewer's left, the way the interface wants them.
        SnapshotView view;
        // The direction the camera looks in, not its position: about 31 degrees to the side of
        // straight back along z, and about 18 degrees downwards. It need not have length 1 as
        // written here.
        view.direction = {0.6f, -0.38f, -1.f};
        // Creature and silhouette share one margin, so a skin's picture and its silhouette have
        // the same framing when drawn from the same template; the icon fills its frame a little
        // more.
        view.margin = job.kind == EPictureKind::Icon ? 0.05f : 0.07f;
        const ViewPose pose = FramePoints(points, kPictureSize, view);

        // The camera's own axes in world space, in a left-handed system where forward is +z.
        // Building the light from them ties it to the view, so it stays on the same side of the
        // picture if the view direction is changed.
        const Vec3 forward = pose.rotation * Vec3(0.f, 0.f, 1.f);
        const Vec3 right = pose.rotation * Vec3(1.f, 0.f, 0.f);
        const Vec3 up = pose.rotation * Vec3(0.f, 1.f, 0.f);
        GameObject& key = scene.CreateObject("Key Light");
        // From above the viewer's left shoulder.
        const Vec3 lightDirection = glm::normalize(forward + right * 0.7f - up * 0.9f);
        key.GetTransform().SetRotation(glm::quatLookAtLH(lightDirection, Vec3(0.f, 1.f, 0.f)));
        auto& light = key.AddComponent<DirectionalLight>();
        light.Intensity = 0.95f;
        light.ShadowStrength = 0.45f;
        // Twice the distance from the camera to the creature's centre, and at least 4. A camera 3
        // units away gives 6, one 1.5 units away gives 4.
        light.ShadowDistance = std::max(4.f, glm::length(pose.position - bounds->Centre()) * 2.f);
        auto& environment = scene.CreateObject("Picture Environment").AddComponent<RenderEnvironment>();
        environment.Fog = false;
        environment.AmbientSky = Color(0.62f, 0.66f, 0.78f, 1.f);
        environment.AmbientGround = Color(0.40f, 0.34f, 0.30f, 1.f);
        environment.RimColor = Color(1.f, 0.96f, 0.86f, 1.f);
        environment.RimStrength = 0.55f;

        if (!_snapshot.Render(pose, kPictureSize, SnapshotOptions{}, picture, error)) {
            return false;
        }
        // Both finishing steps work on the rendered image, so the three creature kinds go through
        // the same scene and lighting.
        if (job.kind == EPictureKind::Silhouette) {
            picture = FillSilhouette(picture, kSilhouetteColour);
        } else if (job.kind == EPictureKind::Icon) {
            picture = AddOutline(picture, kIconOutline, 5);
        }
        return true;
    }

    // Needs the setting file and its environment template; the water and the light template are
    // optional and their absence does not fail the picture.
    bool MakeSetting(Scene& scene, const PictureJob& job, Image& picture, std::string& error) {
        const auto setting = LoadJsonFile(_content / job.source, error);
        if (!setting) {
            return false;
        }
        const auto text = [&](const char* key) {
            auto it = setting->find(key);
            return it != setting->end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        // Reads a colour channel by channel over the fallback. An array of three numbers keeps the
        // fallback's alpha, a channel that is not a number keeps the fallback's value, and an
        // array shorter than three is ignored altogether.
        const auto colour = [&](const char* key, Color fallback) {
            auto it = setting->find(key);
            if (it == setting->end() || !it->is_array() || it->size() < 3) {
                return fallback;
            }
            Color c = fallback;
            for (size_t i = 0; i < std::min<size_t>(4, it->size()); ++i) {
                if ((*it)[i].is_number()) {
                    c[int(i)] = (*it)[i].get<float>();
                }
            }
            return c;
        };
        const std::string prefab = text("EnvironmentPrefab");
        if (prefab.empty()) {
            error = Format("{0}: /EnvironmentPrefab: missing", job.source);
            return false;
        }
        if (!Instantiate(scene, prefab, error)) {
            return false;
        }
        // The river the track runs along, as a level lays it out.
        if (GameObject* water = Instantiate(scene, "prefabs/environment/WaterPlane.json", error)) {
            water->GetTransform().SetPosition({0.f, -1.2f, 229.f});
            water->GetTransform().SetLocalScale({400.f, 1.f, 578.f});
            // The colour goes into each renderer's property block, including those of child
            // objects.
            for (MeshRenderer* r : water->GetComponentsInChildren<MeshRenderer>()) {
                r->PropertyBlock().SetColor("_WaterColor",
                                            colour("WaterColor", Color(0.2f, 0.6f, 0.7f, 1.f)));
            }
        }
        Instantiate(scene, "prefabs/environment/DirectionalLight.json", error);
        // Drops the message a missing water or light template may have left, so that it is not
        // mistaken for the reason of a later failure. The warnings are already logged.
        error.clear();
        auto& environment = scene.CreateObject("Picture Environment").AddComponent<RenderEnvironment>();
        environment.SetSkyMaterial(
            _runtime.Shell()->Materials().LoadOrFallback(text("SkyBox"), job.source + ": /SkyBox"));
        // The component's own fog colour serves as the fallback when the setting names none.
        environment.FogColor = colour("FogColor", environment.FogColor);
        Settle();

        ViewPose pose;
        const bool wide = job.kind == EPictureKind::Background;
        // The background is taken from a little higher and further back and looks down about 9
        // degrees; the square icon looks down about 12 degrees with a wider field of view.
        pose.position = wide ? Vec3(0.f, 7.f, -6.f) : Vec3(0.f, 5.f, -4.f);
        pose.rotation = glm::quatLookAtLH(
            glm::normalize(wide ? Vec3(0.f, -0.16f, 1.f) : Vec3(0.f, -0.22f, 1.f)), Vec3(0.f, 1.f, 0.f));
        pose.fieldOfView = wide ? 50.f : 62.f;
        SnapshotOptions options;
        // The scenery is meant to fill the whole frame. RoundBadge also depends on this, since it
        // uses the colours as they are and sets alpha itself.
        options.transparent = false;
        options.supersample = 2;
        if (!_snapshot.Render(pose, wide ? kBackgroundSize : kPictureSize, options, picture, error)) {
            return false;
        }
        if (!wide) {
            picture = RoundBadge(picture);
        }
        return true;
    }

    Runtime& _runtime;
    SceneManager& _scenes;
    SceneLoader& _loader;
    std::filesystem::path _content;
    Snapshot _snapshot;
    // Raised before use, so the first scene is number 1.
    int _count = 0;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    // Usage errors end with code 2 and go to the error stream; help asked for goes to standard
    // output with code 0.
    if (!ParseArgs(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "hatchling-pictures: " << error << "\n" << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    const std::filesystem::path out = options.out.empty() ? options.content : options.out;
    std::vector<std::string> problems;
    std::vector<PictureJob> jobs = Pictures::CollectPictureJobs(
        options.content, options.content / "configs" / (options.configVersion + ".json"), problems);
    // Problems do not stop the run: the jobs that could be read are still listed or drawn, but the
    // exit code becomes 1.
    for (const std::string& p : problems) {
        Log::Error("{0}", p);
    }
    // The filter drops jobs, not problems, so a run limited to one picture still ends with 1 when
    // another part of the configuration is faulty.
    std::erase_if(jobs,
                  [&](const PictureJob& job) { return job.output.find(options.only) == std::string::npos; });
    if (options.list) {
        for (const PictureJob& job : jobs) {
            std::cout << job.output << "  " << KindName(job.kind) << " of " << job.source << "  ("
                      << job.origin << ")\n";
        }
        return problems.empty() ? 0 : 1;
    }

    // Registry and options are declared before the runtime and are therefore destroyed after it.
    ComponentRegistry registry;
    Game::Installers::RegisterGameComponents(registry);
    RuntimeOptions runtimeOptions;
    ApplicationOptions& shell = runtimeOptions.shell;
    shell.hiddenWindow = true;
    // The window's size has no bearing on the pictures, whose sizes are passed to each snapshot.
    shell.windowSize = {64, 64};
    shell.fixedTimestep = true;
    shell.vsync = false;
    shell.contentRoot = options.content;
    shell.title = "hatchling-pictures";
    // Pictures of models at rest: drawing and animation only.
    runtimeOptions.DrawOnly();
    Runtime runtime(runtimeOptions, registry);
    // Start can succeed without leaving a renderer, so both are checked; PictureMaker dereferences
    // the renderer right away.
    if (!runtime.Start(error) || !runtime.Shell()->GetRenderer()) {
        Log::Error("hatchling-pictures needs an OpenGL ES context ({0}); without a display run it with "
                   "SDL_VIDEODRIVER=offscreen",
                   error);
        return 1;
    }
    PictureMaker maker(runtime, options.content);
    int failed = 0;
    for (const PictureJob& job : jobs) {
        Image picture;
        // The tool lays out its own output folder; outputs are never written into missing folders.
        std::error_code folderError;
        // The result is not checked here: if the folder could not be made, writing the file fails
        // and is reported with the job.
        std::filesystem::create_directories((out / job.output).parent_path(), folderError);
        // The file is written only after the picture was made, so a failed render leaves an
        // existing PNG untouched.
        if (!maker.Make(job, picture, error) || !WritePng(out / job.output, picture, error)) {
            Log::Error("{0} ({1}): {2}", job.output, job.origin, error);
            ++failed;
            continue;
        }
        Log::Info("{0}: {1} of {2}", job.output, KindName(job.kind), job.source);
    }
    Log::Info("{0} of {1} pictures written under {2}", int(jobs.size()) - failed, jobs.size(), out.string());
    // Success needs both a clean configuration and no failed picture; either one alone gives 1.
    return failed == 0 && problems.empty() ? 0 : 1;
}
