// The level scene being authored, as data: placed chunk instances (template references with
// transform and trap overrides), the level path, the water surfaces and the stored level type.
// ToJson writes it in the scene file format the game loads.
#pragma once

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "game/generation/Chunk.h"
#include "game/vocabulary/Enumerations.h"

#include <optional>
#include <string>
#include <vector>

namespace Game::Generation {

enum class EPlacedChunkRole { Start, Main, Finish };

// A chunk's place in the world: where it begins and which way it faces.
struct ChunkPose {
    Engine::Vec3 Position{0.f};
    Engine::Quat Rotation{1.f, 0.f, 0.f, 0.f};

    // The pose of the chunk attached at this chunk's connector.
    ChunkPose Attach(const ChunkConnector& connector) const;
    Engine::Vec3 ToWorld(const Engine::Vec3& local) const { return Position + Rotation * local; }
};

struct TrapOverride {
    std::string Id;        // the trap's id inside the chunk template
    Engine::Vec3 Rotation; // replaces the template's rotation, Euler degrees
};

struct PlacedChunk {
    const Chunk* Source = nullptr;
    EPlacedChunkRole Role = EPlacedChunkRole::Main;
    std::string Id; // unique in the level file: "chunk-00", "chunk-01", ...
    ChunkPose Pose;
    std::vector<TrapOverride> TrapRotations;
};

class LevelScene {
public:
    std::vector<PlacedChunk> Chunks;
    std::vector<Engine::Vec3> PathPoints; // world space, start to finish
    // References "<chunk instance id>/<object id>" of the water surfaces of the placed chunks.
    std::vector<std::string> WaterRenderers;

    PlacedChunk& Place(const Chunk& chunk, EPlacedChunkRole role, const ChunkPose& pose);
    void AddToWaterPropertySetter(std::string renderer) { WaterRenderers.push_back(std::move(renderer)); }

    // Stores the level type that follows from the finish: None and Simple → Default,
    // BossFight → Boss, Devolution → Devolution, Walls → Walls. Throws ArgumentOutOfRange
    // ("levelType") for anything else.
    void SetLevelType(EFinishType levelType);
    // A bonus level runs its own rules (the last creature at full health, its own speed, the
    // bonus screen) over a simple finish; the finish alone cannot say so.
    void MarkBonusLevel();
    std::optional<ELevelType> LevelType() const { return _levelType; }

    // The environment setting the level is authored in (None is refused when writing).
    void SetSettingType(ESettingType setting) { _settingType = setting; }
    ESettingType SettingType() const { return _settingType; }

    // Content paths the written scene refers to for a setting.
    static std::string SettingConfigPath(ESettingType setting);
    static std::string EnvironmentPrefabPath(ESettingType setting);

    // The scene file: one root "Level" object with the scene context and the installer, the
    // chunk instances, the level path, the level's water plane (with the water look of every
    // water surface), the setting setter, the surroundings of the authored setting and the sky
    // and fog, which the setting setter fills from the setting file when the level starts. generation goes
    // under the reserved "$generation" key so tools can read the run back.
    Engine::Json ToJson(const Engine::Json& generation) const;

private:
    std::optional<ELevelType> _levelType;
    ESettingType _settingType = ESettingType::Jungle;
};

} // namespace Game::Generation
