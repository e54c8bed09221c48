// Every creature of the chain stands out from every setting's track, seen from behind and above
// the way the run camera sees it: along the creature's outline its pixels differ clearly from
// the track's pixels next to them. Drawn with the real renderer; skipped without a GL context.
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/platform/Application.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/Snapshot.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "game/installers/GameComponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Engine;

const std::filesystem::path kContent = HATCHLING_DEFAULT_CONTENT_DIR;
constexpr Vec2i kSize{96, 128};
// Colour distance (0..441 in RGB bytes) across the weakest tenth of the outline: accents
// aside, the body itself must part from the track. With the lime-green track every setting once
// had and no darkened edges, the green Vraptormon measured 12 and the Stegomon 23; with each
// setting's own track and the creatures' darkened edges every creature measures 47 or more.
constexpr float kMinimumOutlineContrast = 40.f;

struct Setting {
    std::string name;
    std::string groundMaterial;
};

std::vector<Setting> Settings() {
    std::vector<Setting> settings;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "configs/settings")) {
        std::string error;
        const auto json = LoadJsonFile(entry.path(), error);
        if (json && json->contains("AboveWaterMaterial")) {
            settings.push_back(
                {entry.path().stem().string(), (*json)["AboveWaterMaterial"].get<std::string>()});
        }
    }
    std::sort(settings.begin(), settings.end(),
              [](const Setting& a, const Setting& b) { return a.name < b.name; });
    return settings;
}

// The creatures of the chain after the egg, common looks.
std::vector<std::string> Creatures() {
    std::string error;
    const auto config = LoadJsonFile(kContent / "configs/V00.json", error);
    std::vector<std::string> creatures;
    if (!config) {
        return creatures;
    }
    for (const auto& skin : (*config)["Skins"]["Skins"]) {
        if (skin["Type"] != "Egg") {
            creatures.push_back(skin["CommonPrefab"].get<std::string>());
        }
    }
    return creatures;
}

struct CreatureContrast : ::testing::Test {
    ComponentRegistry registry;
    std::unique_ptr<Runtime> runtime;

    void SetUp() override {
        Game::Installers::RegisterGameComponents(registry);
        RuntimeOptions options;
        options.shell.hiddenWindow = true;
        options.shell.windowSize = {64, 64};
        options.shell.fixedTimestep = true;
        options.shell.vsync = false;
        options.shell.contentRoot = kContent;
        options.DrawOnly();
        runtime = std::make_unique<Runtime>(options, registry);
        std::string error;
        if (!runtime->Start(error) || !runtime->Shell()->GetRenderer()) {
            GTEST_SKIP() << "no OpenGL ES context here: " << error;
        }
    }

    GameObject* Instantiate(Scene& scene, const std::string& path) {
        std::vector<std::string> errors;
        GameObject* object = runtime->Loader().Instantiate(scene, path, nullptr, errors);
        EXPECT_TRUE(object) << path << (errors.empty() ? "" : ": " + errors[0]);
        return object;
    }
};

float Distance(const uint8_t* a, const uint8_t* b) {
    const float r = float(a[0]) - float(b[0]), g = float(a[1]) - float(b[1]), bl = float(a[2]) - float(b[2]);
    return std::sqrt(r * r + g * g + bl * bl);
}

// The colour distance between creature pixels (alpha in the mask) and the track pixels beside
// them that this fraction of the outline stays under.
float OutlineContrast(const Image& mask, const Image& picture, float fraction) {
    std::vector<float> distances;
    auto inside = [&](int x, int y) { return mask.rgba[(size_t(y) * mask.width + size_t(x)) * 4 + 3] > 200; };
    auto pixel = [&](int x, int y) { return &picture.rgba[(size_t(y) * picture.width + size_t(x)) * 4]; };
    for (int y = 1; y < mask.height - 1; ++y) {
        for (int x = 1; x < mask.width - 1; ++x) {
            if (!inside(x, y)) {
                continue;
            }
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                // Two pixels out, past the blend of the edge itself.
                const int ox = std::clamp(x + dx * 2, 0, mask.width - 1),
                          oy = std::clamp(y + dy * 2, 0, mask.height - 1);
                if (!inside(x + dx, y + dy) && !inside(ox, oy)) {
                    distances.push_back(Distance(pixel(x, y), pixel(ox, oy)));
                }
            }
        }
    }
    if (distances.empty()) {
        return 0.f;
    }
    const size_t at = std::min(distances.size() - 1, size_t(float(distances.size()) * fraction));
    std::nth_element(distances.begin(), distances.begin() + at, distances.end());
    return distances[at];
}

TEST_F(CreatureContrast, EveryCreatureReadsOnEverySettingsTrack) {
    const std::vector<Setting> settings = Settings();
    const std::vector<std::string> creatures = Creatures();
    ASSERT_GE(settings.size(), 6u);
    ASSERT_GE(creatures.size(), 9u);
    Snapshot snapshot(*runtime->Shell()->GetRenderer());
    auto& materials = runtime->Shell()->Materials();
    for (const Setting& setting : settings) {
        for (const std::string& creature : creatures) {
            SCOPED_TRACE(Format("{0} on the {1} track", creature, setting.name));
            Scene& scene = runtime->Scenes().CreateScene(setting.name + " " + creature);
            runtime->Scenes().SetActiveScene(scene);
            GameObject* sun = Instantiate(scene, "prefabs/environment/DirectionalLight.json");
            ASSERT_TRUE(sun);
            // Without shadows: a shadow beside the body would pass for contrast of the body itself.
            sun->GetComponent<DirectionalLight>()->Shadows = false;
            auto& environment = scene.CreateObject("Environment").AddComponent<RenderEnvironment>();
            environment.Fog = false;
            GameObject* subject = Instantiate(scene, creature);
            ASSERT_TRUE(subject);
            for (int i = 0; i < 3; ++i) {
                runtime->Step();
            }
            const auto bounds = RenderBounds(*subject);
            ASSERT_TRUE(bounds);
            // Behind and above, as the run camera follows.
            SnapshotView view;
            view.direction = {0.f, -0.55f, 1.f};
            view.fieldOfView = 40.f;
            view.margin = 0.2f;
            const ViewPose pose = FramePoints(RenderPoints(*subject), kSize, view);
            Image mask, picture;
            std::string error;
            ASSERT_TRUE(snapshot.Render(pose, kSize, SnapshotOptions{true, 1}, mask, error)) << error;

            GameObject* ground = Instantiate(scene, "prefabs/track/Ground.json");
            ASSERT_TRUE(ground);
            ground->GetTransform().SetLocalScale({12.f, 1.f, 40.f});
            const auto material = materials.LoadOrFallback(setting.groundMaterial, setting.name);
            for (MeshRenderer* renderer : ground->GetComponentsInChildren<MeshRenderer>(true)) {
                renderer->SetSharedMaterial(material);
            }
            ASSERT_TRUE(snapshot.Render(pose, kSize, SnapshotOptions{false, 1}, picture, error)) << error;
            EXPECT_GT(OutlineContrast(mask, picture, 0.1f), kMinimumOutlineContrast);

            for (GameObject* root : scene.RootObjects()) {
                scene.Destroy(*root);
            }
            scene.ProcessDestroyed();
        }
    }
}

} // namespace
