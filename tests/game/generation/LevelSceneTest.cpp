// What a written level scene carries for the game at run time: the setting setter with every
// setting file, the authored setting's surroundings, sky and fog, and the level's water plane
// heading the list of water surfaces.
#include "game/generation/LevelScene.h"

#include "engine/core/Error.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace Game::Generation;
using Engine::Json;

namespace {

// Finds a direct child of the scene's root object by id and returns null if there is none; deeper
// objects are not searched. The pointer refers into the given scene, so callers keep the Json in a
// variable and do not pass a temporary.
const Json* Child(const Json& scene, const std::string& id) {
    for (const Json& child : scene["objects"][0]["children"]) {
        if (child.value("id", "") == id) {
            return &child;
        }
    }
    return nullptr;
}

// Returns the first component of the given type, or null. The result lives only as long as the
// object it was found in.
const Json* Component(const Json& object, const std::string& type) {
    for (const Json& component : object["components"]) {
        if (component["$type"] == type) {
            return &component;
        }
    }
    return nullptr;
}

class LevelSceneTest : public ::testing::Test {
protected:
    Chunk straight, pool;
    LevelScene scene;

    // Lays three chunks of length 20 end to end, with the pool in the middle, so the path runs
    // from z 0 to 60. The setting is left to the tests that need a certain one.
    void SetUp() override {
        straight.Name = "Straight";
        straight.TemplatePath = "chunks/main/Straight.json";
        straight.PathPoints = {{0.f, 0.f, 0.f}, {0.f, 0.f, 20.f}};
        straight.Connector.Position = {0.f, 0.f, 20.f};
        // Copied after the path and connector are set, so both chunks have the same shape and
        // differ only in name and water.
        pool = straight;
        pool.Name = "Pool";
        pool.WaterSurfaces = {"water"};
        ChunkPose pose;
        for (const Chunk* chunk : {&straight, &pool, &straight}) {
            PlacedChunk& placed = scene.Place(*chunk, EPlacedChunkRole::Main, pose);
            for (const auto& water : chunk->WaterSurfaces) {
                // The placed id makes the name unique within the level: the pool is the second
                // chunk, counted from 0, so its water becomes chunk-01/water.
                scene.AddToWaterPropertySetter(placed.Id + "/" + water);
            }
            // Moves on by the chunk's connector, so the chunks start at z 0, 20 and 40.
            pose = pose.Attach(chunk->Connector);
        }
        scene.SetLevelType(EFinishType::Simple);
    }
};

TEST_F(LevelSceneTest, CarriesTheSettingSetterWithEverySettingFile) {
    scene.SetSettingType(ESettingType::Winter);
    const Json json = scene.ToJson(Json::object());
    const Json* setter = Child(json, "setting-setter");
    ASSERT_NE(setter, nullptr);
    const Json* component = Component(*setter, "SettingSetter");
    ASSERT_NE(component, nullptr);
    EXPECT_EQ((*component)["_settingType"], "Winter");
    // All six files are listed, in this order, although only Winter was chosen. The array
    // comparison also fails if they are merely reordered.
    EXPECT_EQ((*component)["_settingConfigs"],
              Json::array({"configs/settings/Jungle.json", "configs/settings/Winter.json",
                           "configs/settings/Asteroid.json", "configs/settings/Apocalypse.json",
                           "configs/settings/Prairie.json", "configs/settings/Bonus.json"}));
    EXPECT_TRUE(component->contains("_waterPlaneZOffset"));
}

TEST_F(LevelSceneTest, CarriesTheAuthoredSurroundingsAndRenderEnvironment) {
    scene.SetSettingType(ESettingType::Asteroid);
    const Json json = scene.ToJson(Json::object());
    const Json* environment = Child(json, "environment");
    ASSERT_NE(environment, nullptr);
    // The template follows the chosen setting, so a scene that kept its default would fail here
    // unless that were Asteroid.
    EXPECT_EQ((*environment)["template"], "prefabs/environment/Asteroid.json");
    ASSERT_NE(Component(*environment, "EnvironmentSetting"), nullptr);
    EXPECT_EQ((*Component(*environment, "EnvironmentSetting"))["SettingType"], "Asteroid");
    const Json* render = Child(json, "render-environment");
    ASSERT_NE(render, nullptr);
    ASSERT_NE(Component(*render, "RenderEnvironment"), nullptr);
}

TEST_F(LevelSceneTest, TheLevelWaterPlaneHeadsTheWaterListAndCoversThePath) {
    const Json json = scene.ToJson(Json::object());
    const Json* water = Child(json, "water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ((*water)["template"], "prefabs/environment/WaterPlane.json");
    const Json* setter = Component(*water, "WaterPropertyBlockSetter");
    ASSERT_NE(setter, nullptr);
    // The level's own plane has to come first, before the surfaces that chunks registered through
    // AddToWaterPropertySetter.
    EXPECT_EQ((*setter)["waterRenderers"], Json::array({"water", "chunk-01/water"}));
    // Path from z 0 to 60: the plane reaches beyond both ends and lies below the track.
    const float z = (*water)["position"][2], length = (*water)["scale"][2];
    // The position is the centre of the plane, so it reaches half its length each way. At z 30
    // with length 80 it would cover -10 to 70.
    EXPECT_LT(z - length / 2, 0.f);
    EXPECT_GT(z + length / 2, 60.f);
    EXPECT_LT(float((*water)["position"][1]), -1.f);
}

// Setting None is accepted at first; the refusal is expected when the scene is written, which is
// why only ToJson stands inside the check.
TEST_F(LevelSceneTest, ALevelOfNoSettingIsRefused) {
    scene.SetSettingType(ESettingType::None);
    EXPECT_THROW(scene.ToJson(Json::object()), Engine::ArgumentOutOfRange);
}

} // namespace
