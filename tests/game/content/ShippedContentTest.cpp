// The shipped levels, chunk library and environment settings hold together: the level list
// follows the setting cycle, every level's chunks join without gaps along its path, the library
// uses every chunk tag with figures that add up, and every setting has its files and scenery.
#include "engine/core/Enum.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "game/configs/ConfigLoader.h"
#include "game/environment/EnvironmentSetting.h"
#include "game/generation/ChunkLibrary.h"
#include "game/generation/LevelScene.h"
#include "game/installers/GameComponents.h"
#include "game/vocabulary/Enumerations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Game;
using Game::EChunkTag;
using Game::ESettingType;
using Game::Generation::ChunkLibrary;

namespace {

// Level, template and material paths in the configurations are relative to this folder.
const fs::path Content(HATCHLING_DEFAULT_CONTENT_DIR);

// A failed load is recorded but the root is still returned, so callers check that the lists they
// walk are not empty where that matters.
Configs::RootConfig ShippedRoot() {
    Configs::ConfigLoader loader(Content / "configs");
    Configs::RootConfig root;
    EXPECT_TRUE(loader.LoadRoot("V00", root, EVersion::V00));
    return root;
}

// Reports an unreadable file as a failure and hands back an empty object, so that lookups with a
// default still work and the test can go on to its other checks.
Engine::Json Load(const fs::path& file) {
    std::string error;
    auto json = Engine::LoadJsonFile(file, error);
    EXPECT_TRUE(json.has_value()) << error;
    return json ? *json : Engine::Json::object();
}

// Reads anything other than an array of three as the zero vector, so a malformed position shows up
// as a mismatch in the comparisons that use it.
Engine::Vec3 Vec(const Engine::Json& value) {
    return value.is_array() && value.size() == 3
               ? Engine::Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>())
               : Engine::Vec3(0.f);
}

// The tolerance of 0.002 absorbs rounding, since world positions are composed chunk after chunk
// while the level file holds them as written numbers.
bool Near(const Engine::Vec3& a, const Engine::Vec3& b) {
    return glm::length(a - b) < 2e-3f;
}

// Opens the file in binary mode so the comparison of level files is byte for byte, line endings
// included.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line + "\n";
    }
    return out;
}

} // namespace

// Blocks of SettingPeriodicity levels share a setting in DefaultSettingsOrder; the last level of
// each block is a bonus level shown in the Bonus setting; danger rises over one cycle.
TEST(ShippedContent, LevelListFollowsTheSettingCycle) {
    const Configs::RootConfig root = ShippedRoot();
    const auto& levels = root.Levels.Levels;
    const int p = root.Gameplay.SettingPeriodicity;
    const auto& order = root.Gameplay.DefaultSettingsOrder;
    // The setting is picked below with a remainder by this size, so an empty order must stop the
    // test here.
    ASSERT_FALSE(order.empty());
    ASSERT_GE(levels.size(), size_t(p) * order.size()) << "at least one full cycle of settings";
    // Starts below zero so that even a first level with danger 0 counts as a rise.
    int lastDanger = -1;
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string name = levels[i].SceneName();
        SCOPED_TRACE(name);
        EXPECT_EQ(levels[i].ScenePath(), "levels/" + name + ".json");
        std::vector<std::string> errors;
        const auto params = ChunkLibrary::LoadLevelGenConfig(Content / "levelgen" / (name + ".json"), errors);
        ASSERT_TRUE(params.has_value()) << Join(errors);
        // Levels are counted from 1 for this rule: with a periodicity of 5, indexes 4, 9 and 14
        // are bonus levels.
        const bool bonus = (int(i) + 1) % p == 0;
        EXPECT_EQ(params->BonusLevel, bonus);
        // Whole division gives the block, and the remainder wraps the blocks round the order. With
        // a periodicity of 5 and three settings, index 7 is in block 1 and takes order[1], while
        // index 15 is in block 3 and takes order[0] again.
        const ESettingType expected = bonus ? ESettingType::Bonus : order[(int(i) / p) % int(order.size())];
        EXPECT_EQ(params->SettingType, expected);
        // A cycle is periodicity times settings, 15 levels in the same example, so the reset falls
        // on indexes 0, 15, 30.
        if (i % (size_t(p) * order.size()) == 0) {
            lastDanger = -1; // a new cycle starts gently again
        }
        // A bonus level leaves lastDanger alone. The ordinary level after it is thus compared with
        // the last ordinary one before it, not with the bonus level's 0.
        if (bonus) {
            EXPECT_EQ(params->TotalDanger, 0);
        } else {
            EXPECT_GT(params->TotalDanger, lastDanger) << "danger rises from level to level of a cycle";
            lastDanger = params->TotalDanger;
        }
        const Engine::Json level = Load(Content / "levels" / (name + ".json"));
        const Engine::Json& levelRoot = level["objects"][0];
        // The seed stored in the level must match its generation file. A level without one reads
        // as -1 and is reported as a mismatch.
        EXPECT_EQ(levelRoot["$generation"].value("Seed", -1), params->Seed) << "regenerate the level";
        std::string levelType;
        // The type stays empty when there is no installer or no type in it, which fails for a
        // bonus level and is accepted for an ordinary one.
        for (const auto& component : levelRoot["components"]) {
            if (component.value("$type", "") == "LevelSceneInstaller") {
                levelType = component.value("_levelType", "");
            }
        }
        // A bonus level must say so, or the game plays it as an ordinary one.
        if (bonus) {
            EXPECT_EQ(levelType, "Bonus") << "regenerate the level";
        } else {
            EXPECT_NE(levelType, "Bonus");
        }
        std::string environment;
        for (const auto& child : levelRoot["children"]) {
            // The scenery is found by its id among the children. Without such a child the string
            // stays empty and the comparison below fails.
            if (child.value("id", "") == "environment") {
                environment = child.value("template", "");
            }
        }
        EXPECT_EQ(environment, "prefabs/environment/" + Engine::ToString(expected) + ".json")
            << "the level is shown in the scenery of its setting";
    }
}

// The chunks of a level follow each other connector to connector, from a start chunk to a
// finish chunk, and the level path is exactly the chunks' own path points joined.
TEST(ShippedContent, LevelChunksJoinWithoutGapsFromStartToFinish) {
    const Configs::RootConfig root = ShippedRoot();
    ChunkLibrary library(Content);
    for (const auto& field : root.Levels.Levels) {
        SCOPED_TRACE(field.SceneName());
        const Engine::Json level = Load(Content / field.ScenePath());
        const Engine::Json& children = level["objects"][0]["children"];
        // Two paths are gathered: path is what the level file stores, expectedPath is worked out
        // again from the chunks. They are compared point by point at the end.
        std::vector<Engine::Vec3> expectedPath;
        std::vector<Engine::Vec3> path;
        std::set<std::string> waterNames;
        // The pose at which the coming chunk has to stand. It is empty only for the first chunk,
        // which is checked against the origin instead.
        std::optional<Generation::ChunkPose> next;
        // Points into level, which stays alive and unchanged for the whole pass of the loop.
        std::vector<const Engine::Json*> chunks;
        for (const auto& child : children) {
            // A search limited to position 0 is a prefix test. The chunks are kept in the order of
            // the children, and that order is taken as the order along the track.
            if (child.value("template", "").rfind("chunks/", 0) == 0) {
                chunks.push_back(&child);
            } else if (child.value("id", "") == "level-path") {
                for (const auto& point : child["components"][0]["points"]) {
                    path.push_back(Vec(point));
                }
            } else if (child.value("id", "") == "water") {
                for (const auto& renderer : child["components"][0]["waterRenderers"]) {
                    waterNames.insert(renderer.get<std::string>());
                }
            }
        }
        // Three chunks are the least that give a start, a finish and something between them, so
        // the choice by position below never has to treat one chunk as both ends.
        ASSERT_GE(chunks.size(), 3u) << "a start, main chunks and a finish";
        for (size_t k = 0; k < chunks.size(); ++k) {
            const Engine::Json& placed = *chunks[k];
            const std::string templatePath = placed.value("template", "");
            std::vector<std::string> errors;
            // The place in the list decides the loader: index 0 must load as a start chunk, the
            // last one as a finish chunk, the others as ordinary chunks. A level that begins or
            // ends with the wrong kind is meant to fail here.
            std::shared_ptr<const Generation::Chunk> chunk =
                k == 0                   ? library.LoadStartChunk(templatePath, errors)
                : k + 1 == chunks.size() ? library.LoadFinishChunk(templatePath, errors)
                                         : library.LoadChunk(templatePath, errors);
            ASSERT_TRUE(chunk) << templatePath << ": " << Join(errors);
            Generation::ChunkPose pose;
            pose.Position = Vec(placed["position"]);
            pose.Rotation = Engine::QuatFromEulerDegrees(Vec(placed["rotation"]));
            if (next) {
                EXPECT_TRUE(Near(pose.Position, next->Position))
                    << placed.value("id", "") << " does not begin at the connector of the chunk before it";
                // A quaternion and its negative describe the same rotation, so the sign of the
                // product is dropped. A product of 0.9999 allows about 1.6 degrees between the
                // two.
                EXPECT_GT(std::abs(glm::dot(pose.Rotation, next->Rotation)), 0.9999f)
                    << placed.value("id", "");
            } else {
                EXPECT_TRUE(Near(pose.Position, Engine::Vec3(0.f))) << "the start chunk stands at the origin";
            }
            // Uses the pose read from the file, not the expected one, so a single misplaced chunk
            // is reported at its own joints and does not make all later ones fail.
            next = pose.Attach(chunk->Connector);
            for (const auto& point : chunk->PathPoints) {
                const Engine::Vec3 world = pose.ToWorld(point);
                // Neighbouring chunks share the point at their joint, and it is kept once: two
                // chunks of three points each give five points, not six.
                if (expectedPath.empty() || !Near(expectedPath.back(), world)) {
                    expectedPath.push_back(world);
                }
            }
            for (const auto& water : chunk->WaterSurfaces) {
                // Water surfaces are listed by chunk id and surface name, joined with a slash, so
                // the same template placed twice needs two entries.
                EXPECT_TRUE(waterNames.count(placed.value("id", "") + "/" + water))
                    << placed.value("id", "") << "/" << water << " is missing from the level's water";
            }
        }
        // Equal lengths are required before the loop, which indexes both lists with one counter.
        ASSERT_EQ(path.size(), expectedPath.size());
        for (size_t k = 0; k < path.size(); ++k) {
            EXPECT_TRUE(Near(path[k], expectedPath[k])) << "path point " << k;
        }
    }
}

// Every tag can be asked for by some chunk, and each chunk's figures are the sum of its parts.
TEST(ShippedContent, ChunkLibraryUsesEveryTagWithFiguresThatAddUp) {
    ChunkLibrary library(Content);
    std::vector<std::string> errors;
    const auto generation = library.LoadGenerationConfig("levelgen/generation.json", errors);
    ASSERT_TRUE(generation.has_value()) << Join(errors);
    EXPECT_GE(generation->Chunks.size(), 40u);
    // Collects the tags of all chunks, to be held against the whole enumeration after the loop.
    std::set<EChunkTag> used;
    for (const auto& chunk : generation->Chunks) {
        ASSERT_TRUE(chunk);
        SCOPED_TRACE(chunk->TemplatePath);
        used.insert(chunk->Tags.begin(), chunk->Tags.end());
        EXPECT_FALSE(chunk->Tags.empty()) << "an untagged chunk is never a candidate";
        // The totals are added up again from the elements, so a stored total left behind after an
        // element changed is caught.
        int danger = 0, goodness = 0;
        for (const auto& element : chunk->Elements) {
            danger += element.Danger;
            goodness += element.Goodness;
        }
        EXPECT_EQ(danger, chunk->TotalDanger);
        EXPECT_EQ(goodness, chunk->TotalGoodness);
        const bool bonus = std::count(chunk->Tags.begin(), chunk->Tags.end(), EChunkTag::Bonus) > 0;
        if (bonus) {
            EXPECT_EQ(chunk->TotalDanger, 0) << "bonus chunks are for bonus levels, which allow no danger";
        }
        // Bonus chunks have danger 0, so for them this demands some goodness. Other chunks may
        // have either.
        EXPECT_GT(chunk->TotalDanger + chunk->TotalGoodness, 0) << "a chunk with nothing in it";
    }
    for (const auto& entry : EnumEntries(EChunkTag::None)) {
        // None marks the absence of a tag, so no chunk is expected to carry it.
        if (entry.value != EChunkTag::None) {
            EXPECT_TRUE(used.count(entry.value)) << "no chunk carries the tag " << entry.name;
        }
    }
}

// Each setting has its record with exactly the ten fields, the materials it names, trap variants
// named by setting and size, and a scenery template that loads and names its setting.
TEST(ShippedContent, EverySettingHasItsRecordMaterialsAndScenery) {
    // Declared so that each object comes after the ones handed to it. Destruction runs in reverse,
    // and the scene manager goes before the loader and the services.
    Engine::Services services;
    Engine::ComponentRegistry registry;
    // The scenery templates contain game components such as EnvironmentSetting, so the types are
    // registered before the first template is instantiated.
    Installers::RegisterGameComponents(registry);
    Engine::SceneLoader loader(registry, Content);
    Engine::SceneManager scenes(services, loader);
    Engine::Scene& scene = scenes.CreateScene("Settings");
    const std::set<std::string> fields = {"SettingType",        "SkyBox",
                                          "FogColor",           "WaterColor",
                                          "EnvironmentPrefab",  "AboveWaterMaterial",
                                          "UnderWaterMaterial", "SmallTrapPrefab",
                                          "MediumTrapPrefab",   "LargeTrapPrefab"};
    for (const auto& entry : EnumEntries(ESettingType::None)) {
        if (entry.value == ESettingType::None) {
            continue;
        }
        const std::string name(entry.name);
        SCOPED_TRACE(name);
        const Engine::Json record = Load(Content / "configs" / "settings" / (name + ".json"));
        std::set<std::string> keys;
        for (auto it = record.begin(); it != record.end(); ++it) {
            // Keys beginning with a dollar sign are left out of the comparison, so a record may
            // carry them beside its ten fields.
            if (it.key().rfind("$", 0) != 0) {
                keys.insert(it.key());
            }
        }
        // Comparing whole sets catches a missing field and a misspelt or surplus one alike.
        EXPECT_EQ(keys, fields);
        EXPECT_EQ(record.value("SettingType", ""), name);
        EXPECT_EQ(record.value("EnvironmentPrefab", ""), "prefabs/environment/" + name + ".json");
        for (const char* size : {"Small", "Medium", "Large"}) {
            // Checks the names only. For a setting called Bonus and the size Small the path is
            // prefabs/traps/Bonus/SlowDownTrapSmall.json.
            EXPECT_EQ(record.value(std::string(size) + "TrapPrefab", ""),
                      "prefabs/traps/" + name + "/SlowDownTrap" + size + ".json");
        }
        for (const char* colour : {"FogColor", "WaterColor"}) {
            const Engine::Json& c = record[colour];
            ASSERT_TRUE(c.is_array() && c.size() == 4) << colour;
            for (const auto& channel : c) {
                // The type is tested first because reading a string or an object as a float would
                // throw and end the test without naming the colour.
                EXPECT_TRUE(channel.is_number() && channel.get<float>() >= 0.f && channel.get<float>() <= 1.f)
                    << colour;
            }
        }
        // Pairs each material field with the shader its file must name, so a sky material placed
        // in a ground field is noticed even though the file exists.
        const std::pair<const char*, const char*> materials[] = {
            {"SkyBox", "Sky"}, {"AboveWaterMaterial", "Lit"}, {"UnderWaterMaterial", "Lit"}};
        for (const auto& [field, shader] : materials) {
            const std::string path = record.value(field, "");
            // Checked before the path is joined to the content folder, because joining an absolute
            // path would replace the folder altogether.
            ASSERT_TRUE(ChunkLibrary::IsSafeContentPath(path)) << field;
            EXPECT_EQ(Load(Content / path).value("shader", ""), shader) << field << ": " << path;
        }
        std::vector<std::string> errors;
        Engine::GameObject* environment =
            loader.Instantiate(scene, record.value("EnvironmentPrefab", ""), nullptr, errors);
        ASSERT_NE(environment, nullptr) << Join(errors);
        auto* setting = environment->GetComponent<Environment::EnvironmentSetting>();
        ASSERT_NE(setting, nullptr) << "the scenery's root names its setting";
        // The template has to name the same setting as the record that points to it, so a scenery
        // file copied from another setting and left unchanged fails here.
        EXPECT_EQ(setting->SettingType(), entry.value);
        EXPECT_GT(environment->GetComponentsInChildren<Engine::MeshRenderer>(true).size(), 200u)
            << "scenery, not a placeholder";
    }
}

// The committed level files are exactly what the generator makes of their generation files, so
// nobody edits a level by hand and a changed chunk or parameter cannot go unregenerated.
TEST(ShippedContent, EveryLevelIsWhatItsGenerationFileMakes) {
    const Configs::RootConfig root = ShippedRoot();
    const fs::path tool = fs::path(HATCHLING_BIN_DIR) / "hatchling-levelgen";
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's output.
    const fs::path out =
        fs::temp_directory_path() / ("shipped-level-" + std::to_string(::getpid()) + ".json");
    for (const auto& field : root.Levels.Levels) {
        SCOPED_TRACE(field.SceneName());
        // Paths are put in single quotes so that folders with spaces reach the tool as one
        // argument. The tool's own output is discarded, so the command is printed on failure for
        // running by hand.
        const std::string command = "'" + tool.string() + "' generate '" +
                                    (Content / "levelgen" / (field.SceneName() + ".json")).string() +
                                    "' --content '" + Content.string() + "' -o '" + out.string() +
                                    "' > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not an exit code. The exit code is meaningful only
        // after a normal exit, so that is tested first.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        // Compares inside EXPECT_TRUE because EXPECT_EQ would print both level files in full on a
        // mismatch.
        EXPECT_TRUE(Read(out) == Read(Content / field.ScenePath()))
            << "regenerate with: hatchling-levelgen batch content/levelgen";
    }
    // Every level is written to the same temporary file, so one removal after the loop is enough.
    fs::remove(out);
}
