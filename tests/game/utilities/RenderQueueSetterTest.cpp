// RenderQueueSetter: numbering from the start, materials below the minimum left alone, each
// particle material once, listed duplicates numbered twice, unset entries skipped.
#include "game/utilities/RenderQueueSetter.h"

#include "engine/render/MaterialLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Engine;

namespace {
// Gives each test a material library and a scene loader on a temporary directory of its own. Some
// tests hand materials to the setter directly, another writes material files and lets the setter
// find them through an instantiated scene.
struct QueueSetter : ::testing::Test {
    // The running test's name is part of the path, so tests of this fixture do not read each
    // other's material files.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 (std::string("hatchling_queue_setter_test_") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Services services;
    MaterialLibrary library{root};
    ComponentRegistry registry;
    SceneLoader loader{registry, root};
    Scene scene{services, "Test"};
    QueueSetter() {
        std::filesystem::create_directories(root / "materials");
        services.Register(library);
        // The loader test names ParticleSystem and RenderQueueSetter in its JSON, so both kinds of
        // component must be registered before it instantiates.
        RegisterRenderComponents(registry);
        Game::RegisterRenderQueueSetter(registry);
    }
    ~QueueSetter() override { std::filesystem::remove_all(root); }
    static MaterialPtr Make(const char* name, int queue) {
        auto m = std::make_shared<Material>(name, EShader::Particle);
        m->SetRenderQueue(queue);
        return m;
    }
};
} // namespace

TEST_F(QueueSetter, NumbersQualifyingMaterialsFromTheStartAndKeepsLowerOnes) {
    auto& setter = scene.CreateObject("Fx").AddComponent<Game::RenderQueueSetter>();
    // Numbers follow the order of adding, not the old queues: `b` had 3500 and `c` 3100, yet `b`
    // comes first. A queue of 3000 still qualifies.
    MaterialPtr a = Make("a", 3000), opaque = Make("opaque", 2000), b = Make("b", 3500), c = Make("c", 3100);
    for (const MaterialPtr& m : {a, opaque, b, c}) {
        setter.AddMaterial(m);
    }
    setter.Apply();
    EXPECT_EQ(a->RenderQueue(), 3001);
    EXPECT_EQ(opaque->RenderQueue(), 2000);
    EXPECT_EQ(b->RenderQueue(), 3002) << "the material below the minimum did not use a number";
    EXPECT_EQ(c->RenderQueue(), 3003);
    // Three materials were numbered from 3001, so 3004 is the next free number.
    EXPECT_EQ(setter.NextRenderQueue(), 3004);
}

TEST_F(QueueSetter, ParticleMaterialsComeFirstOnceEachThenTheListedOnesFromTheFile) {
    std::ofstream(root / "materials/Glow.json") << R"({"shader": "Particle", "renderQueue": 3000})";
    std::ofstream(root / "materials/Smoke.json") << R"({"shader": "Particle", "renderQueue": 3000})";
    // "fx" refers to an object by its id; the particle systems sit on its children. A and B share
    // Glow, which must use up one number, and the null entry none.
    const Json json = Json::parse(R"({"name": "Effect", "children": [
        {"name": "Fx", "id": "fx", "children": [
            {"name": "A", "components": [{"$type": "ParticleSystem", "material": "materials/Glow.json"}]},
            {"name": "B", "components": [{"$type": "ParticleSystem", "material": "materials/Glow.json"}]},
            {"name": "C", "components": [{"$type": "ParticleSystem", "material": "materials/Smoke.json"}]}]},
        {"name": "Setter", "components": [{"$type": "RenderQueueSetter", "_renderQueueStart": 3010,
            "_renderQueueIncrement": 5, "_particles": [null, "fx"],
            "_materials2": ["materials/Smoke.json", "materials/Glow.json"]}]}]})");
    std::vector<std::string> errors;
    ASSERT_TRUE(loader.InstantiateJson(scene, json, "effect.json", nullptr, errors)) << errors[0];
    scene.Update(); // Start
    std::vector<std::string> none;
    // Glow 3010, Smoke 3015 from the particles; then the list numbers Smoke 3020, Glow 3025.
    EXPECT_EQ(library.Load("materials/Smoke.json", none)->RenderQueue(), 3020);
    // Loading the path again has to return the very material the setter changed; a fresh read of
    // the file would give 3000.
    EXPECT_EQ(library.Load("materials/Glow.json", none)->RenderQueue(), 3025)
        << "listed again: numbered again, keeps the later number";
}

TEST_F(QueueSetter, MinimumAboveEveryMaterialChangesNothing) {
    auto& setter = scene.CreateObject("Fx").AddComponent<Game::RenderQueueSetter>();
    // One below the lowest queue that the first test shows being renumbered.
    MaterialPtr a = Make("a", 2999);
    setter.AddMaterial(a);
    setter.Apply();
    EXPECT_EQ(a->RenderQueue(), 2999);
    // Still the starting number, since a skipped material does not use one up.
    EXPECT_EQ(setter.NextRenderQueue(), 3001);
}
