// Placement arithmetic and the level scene file writer.
#include "game/generation/LevelScene.h"

#include "engine/core/Error.h"

#include <cmath>

namespace Game::Generation {

ChunkPose ChunkPose::Attach(const ChunkConnector& connector) const {
    ChunkPose next;
    next.Position = ToWorld(connector.Position);
    next.Rotation = glm::normalize(Rotation * Engine::QuatFromEulerDegrees(connector.Rotation));
    return next;
}

PlacedChunk& LevelScene::Place(const Chunk& chunk, EPlacedChunkRole role, const ChunkPose& pose) {
    PlacedChunk placed;
    placed.Source = &chunk;
    placed.Role = role;
    placed.Id = Engine::Format("chunk-{0}{1}", Chunks.size() < 10 ? "0" : "", Chunks.size());
    placed.Pose = pose;
    for (const auto& point : chunk.PathPoints) {
        const Engine::Vec3 world = pose.ToWorld(point);
        // Joined chunks repeat the joint (one's exit is the next one's entry); keep it once.
        if (PathPoints.empty() || glm::length(PathPoints.back() - world) > 1e-3f) {
            PathPoints.push_back(world);
        }
    }
    Chunks.push_back(std::move(placed));
    return Chunks.back();
}

void LevelScene::SetLevelType(EFinishType levelType) {
    switch (levelType) {
    case EFinishType::None:
    case EFinishType::Simple:
        _levelType = ELevelType::Default;
        return;
    case EFinishType::BossFight:
        _levelType = ELevelType::Boss;
        return;
    case EFinishType::Devolution:
        _levelType = ELevelType::Devolution;
        return;
    case EFinishType::Walls:
        _levelType = ELevelType::Walls;
        return;
    }
    throw Engine::ArgumentOutOfRange("levelType", Engine::Format("Unknown finish type {0}", int(levelType)));
}

void LevelScene::MarkBonusLevel() {
    HATCHLING_ASSERT(_levelType == ELevelType::Default, "a bonus level ends at a simple finish");
    _levelType = ELevelType::Bonus;
}

// Four decimals are far below what a designer can see and keep the files stable and readable;
// adding 0 turns -0 into 0.
static double Tidy(float value) {
    return std::round(double(value) * 10000.0) / 10000.0 + 0.0;
}

static Engine::Json Vector(const Engine::Vec3& v) {
    return Engine::Json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)});
}

std::string LevelScene::SettingConfigPath(ESettingType setting) {
    return Engine::Format("configs/settings/{0}.json", Engine::ToString(setting));
}

std::string LevelScene::EnvironmentPrefabPath(ESettingType setting) {
    return Engine::Format("prefabs/environment/{0}.json", Engine::ToString(setting));
}

namespace {
// Every setting a level can be shown in; the setting setter of each level knows them all.
constexpr ESettingType kSettings[] = {ESettingType::Jungle,     ESettingType::Winter,  ESettingType::Asteroid,
                                      ESettingType::Apocalypse, ESettingType::Prairie, ESettingType::Bonus};
// The level's water lies a little below the chunks' own pools (y -1), so the two never fight
// for the same depth, and reaches far enough beside and beyond the track to meet the fog.
constexpr float kWaterPlaneY = -1.2f;
constexpr float kWaterSideMargin = 200.f;
constexpr float kWaterBehindMargin = 60.f;
constexpr float kWaterAheadMargin = 300.f;
constexpr float kHeroStartDistance = 4.f;
constexpr const char* kHeroPrefab = "prefabs/hero/Hero.json";
constexpr const char* kCamerasPrefab = "prefabs/level/LevelCameras.json";
} // namespace

Engine::Json LevelScene::ToJson(const Engine::Json& generation) const {
    using Engine::Json;
    HATCHLING_ASSERT(_levelType.has_value(), "the level type is set by the build before writing");
    if (_settingType == ESettingType::None) {
        throw Engine::ArgumentOutOfRange("SettingType", "a level is authored in a setting, not None");
    }
    Json children = Json::array();
    for (const PlacedChunk& placed : Chunks) {
        Json child = Json::object();
        // Main chunks carry their place in the level, so the editor's hierarchy reads in order.
        child["name"] = placed.Role == EPlacedChunkRole::Main
                            ? Engine::Format("{0} {1}", placed.Id.substr(6), placed.Source->Name)
                            : placed.Source->Name;
        child["id"] = placed.Id;
        child["template"] = placed.Source->TemplatePath;
        child["position"] = Vector(placed.Pose.Position);
        child["rotation"] = Vector(Engine::EulerDegreesFromQuat(placed.Pose.Rotation));
        if (!placed.TrapRotations.empty()) {
            Json overrides = Json::object();
            for (const auto& trap : placed.TrapRotations) {
                overrides[trap.Id] = Json{{"rotation", Vector(trap.Rotation)}};
            }
            child["overrides"] = std::move(overrides);
        }
        children.push_back(std::move(child));
    }
    Json points = Json::array();
    for (const auto& point : PathPoints) {
        points.push_back(Vector(point));
    }
    children.push_back(
        Json{{"name", "Level Path"},
             {"id", "level-path"},
             {"components", Json::array({Json{{"$type", "SplinePath"}, {"points", std::move(points)}}})}});
    // The level's own water plane comes first in the water list: a change of setting keeps the
    // first entry and rebuilds the rest.
    Engine::Vec3 low{0.f}, high{0.f};
    if (!PathPoints.empty()) {
        low = high = PathPoints.front();
        for (const auto& point : PathPoints) {
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    }
    const float width = high.x - low.x + 2.f * kWaterSideMargin;
    const float length = high.z - low.z + kWaterBehindMargin + kWaterAheadMargin;
    Json waterRenderers = Json::array({"water"});
    for (const auto& renderer : WaterRenderers) {
        waterRenderers.push_back(renderer);
    }
    children.push_back(
        Json{{"name", "Water"},
             {"id", "water"},
             {"template", "prefabs/environment/WaterPlane.json"},
             {"position",
              Vector({(low.x + high.x) * 0.5f, kWaterPlaneY, low.z - kWaterBehindMargin + length * 0.5f})},
             {"scale", Vector({width, 1.f, length})},
             {"components", Json::array({Json{{"$type", "WaterPropertyBlockSetter"},
                                              {"waterRenderers", std::move(waterRenderers)}}})}});

    Json settingConfigs = Json::array();
    for (ESettingType setting : kSettings) {
        settingConfigs.push_back(SettingConfigPath(setting));
    }
    children.push_back(
        Json{{"name", "Setting Setter"},
             {"id", "setting-setter"},
             {"components", Json::array({Json{{"$type", "SettingSetter"},
                                              {"_settingConfigs", std::move(settingConfigs)},
                                              {"_waterPlaneZOffset", 0},
                                              {"_settingType", Engine::ToString(_settingType)}}})}});
    // At the setter's place, where a swapped environment goes too.
    children.push_back(
        Json{{"name", "Environment"},
             {"id", "environment"},
             {"template", EnvironmentPrefabPath(_settingType)},
             {"position", Vector(Engine::Vec3{0.f})},
             {"components", Json::array({Json{{"$type", "EnvironmentSetting"},
                                              {"SettingType", Engine::ToString(_settingType)}}})}});
    children.push_back(Json{
        {"name", "Render Environment"},
        {"id", "render-environment"},
        {"components",
         Json::array(
             {Json{{"$type", "RenderEnvironment"}, {"fog", true}, {"fogStart", 65}, {"fogEnd", 300}}})}});

    // The hero starts a few metres into the path, facing along it, with the level's cameras.
    children.push_back(Json{{"name", "Cameras"}, {"id", "cameras"}, {"template", kCamerasPrefab}});
    Engine::Vec3 heroStart{0.f};
    if (PathPoints.size() >= 2) {
        const Engine::Vec3 along = PathPoints[1] - PathPoints[0];
        const float span = glm::length(along);
        heroStart = PathPoints[0] +
                    (span > 0.f ? along * (std::min(kHeroStartDistance, span) / span) : Engine::Vec3{0.f});
    } else if (!PathPoints.empty()) {
        heroStart = PathPoints.front();
    }
    children.push_back(
        Json{{"name", "Hero"}, {"id", "hero"}, {"template", kHeroPrefab}, {"position", Vector(heroStart)}});

    Json root = Json::object();
    root["name"] = "Level";
    root["id"] = "level";
    root["components"] =
        Json::array({Json{{"$type", "SceneContext"}},
                     Json{{"$type", "LevelSceneInstaller"}, {"_levelType", Engine::ToString(*_levelType)}}});
    root["children"] = std::move(children);
    root["$generation"] = generation;

    Json scene = Json::object();
    scene["$format"] = 1;
    scene["$comment"] =
        "Generated by hatchling-levelgen; regenerate from content/levelgen instead of editing.";
    scene["objects"] = Json::array({std::move(root)});
    return scene;
}

} // namespace Game::Generation
