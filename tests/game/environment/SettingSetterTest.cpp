// Environment settings on a small level: the setting files and their errors, the authored look,
// a Jungle level asked for Jungle, a change to Winter (surroundings, sky, fog, traps by size,
// ground and water), a trap template of the wrong size, the water look and the scenery movers.
#include "game/environment/SettingSetter.h"
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "game/configs/GameplayConfig.h"
#include "game/environment/EnvironmentMover.h"
#include "game/environment/EnvironmentSetting.h"
#include "game/environment/SettingConfig.h"
#include "game/environment/WaterPropertyBlockSetter.h"
#include "game/installers/GameComponents.h"
#include "game/level/LevelFakes.h"
#include "game/traps/SlowDownTrap.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

using namespace Game;

namespace {

// The fixture loads a small level through the real registry, scene loader and material library,
// and its tests apply a setting and compare the scene with what stood there before. ApplySetting
// queues removals and adds new objects, so the tests run ProcessDestroyed before counting what is
// left, and Update before relying on new components having started. Materials, renderers and
// objects are compared by address, which tells a kept one from an equal copy. The config loader,
// the water values and the mover rule are tested without the level.
const std::filesystem::path kData = HATCHLING_TEST_DATA_DIR;

TEST(SettingConfig, ReadsEveryField) {
    std::vector<std::string> errors;
    // Load returns an empty result on failure and puts the reasons in errors. The assertion
    // message checks for an empty list first, because front() on an empty vector is undefined.
    auto config = Environment::SettingConfig::Load(kData, "configs/settings/Winter.json", errors);
    ASSERT_TRUE(config) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(config->SettingType, ESettingType::Winter);
    EXPECT_EQ(config->SkyBox, "materials/WinterSky.json");
    EXPECT_FLOAT_EQ(config->WaterColor.w, 0.7f);
    EXPECT_EQ(config->TrapPrefab(ETrapSize::Large), "prefabs/traps/Winter/SlowDownTrapLarge.json");
}

// Each file must be refused, and its messages must contain the listed fragments. Bad.json lists
// several fields, so the loader has to go on after the first bad field and report the rest in the
// same pass.
TEST(SettingConfig, BadFilesNameFileAndField) {
    struct Case {
        const char* file;
        std::vector<const char*> fragments;
    };
    const Case cases[] = {
        {"configs/settings/Bad.json",
         {"configs/settings/Bad.json: /SkyBox", "configs/settings/Bad.json: /FogColor", "/Sky"}},
        {"configs/settings/NoneType.json", {"configs/settings/NoneType.json: /SettingType"}},
        {"configs/settings/Missing.json", {"Missing.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A fresh list for each case keeps one file's messages from satisfying the next file's
        // fragments.
        std::vector<std::string> errors;
        EXPECT_FALSE(Environment::SettingConfig::Load(kData, c.file, errors));
        // The messages are joined so that a fragment may sit in any of them, whatever their order
        // or number.
        std::string all;
        for (const auto& e : errors) {
            all += e + "\n";
        }
        for (const char* fragment : c.fragments) {
            EXPECT_NE(all.find(fragment), std::string::npos) << all;
        }
    }
}

// Holds plain addresses, so replacing an object or material by an identical copy counts as a
// change. Old addresses are only compared, never followed, since their objects may be gone by
// then. Positions and fog distances are not recorded.
struct Snapshot {
    std::vector<std::pair<Engine::GameObject*, bool>> objects; // every object and its activity
    Engine::Material* sky = nullptr;
    Engine::Color fog{0.f};
    std::vector<Engine::Material*> materials;
    std::vector<Engine::MeshRenderer*> water;
    // The default comparison goes member by member, and the vectors must match in order as well as
    // content.
    bool operator==(const Snapshot&) const = default;
};

class SettingSetterTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the loader needs the registry, and
    // the scene manager needs the services and the loader, so each must stay below what it is
    // given.
    Engine::Services services;
    Engine::ComponentRegistry registry;
    Engine::SceneLoader loader{registry, kData};
    Engine::MaterialLibrary library{kData};
    Engine::SceneManager scenes{services, loader};
    Engine::Scene* scene = nullptr;

    void SetUp() override {
        // The component types must be registered before the scene file that names them is loaded.
        Installers::RegisterGameComponents(registry);
        services.Register(loader);
        services.Register(library);
        services.Register(scenes);
        scene = &scenes.CreateScene("level");
        std::vector<std::string> errors;
        // A fatal failure here leaves SetUp before the first Update, and GoogleTest then skips the
        // test body, so no test runs on a half-loaded level.
        ASSERT_TRUE(loader.LoadSceneFile(*scene, kData / "scenes/level.json", errors))
            << (errors.empty() ? "" : errors.front());
        scene->Update(); // Start: the authored look
    }

    // Looked up on each call, so a test sees the component that is in the scene now. The level
    // file must contain one, because the result is dereferenced directly.
    Environment::SettingSetter& Setter() { return *scene->FindComponent<Environment::SettingSetter>(); }
    Engine::RenderEnvironment& Render() { return *scene->FindComponent<Engine::RenderEnvironment>(); }
    Environment::WaterPropertyBlockSetter& Water() {
        return *scene->FindComponent<Environment::WaterPropertyBlockSetter>();
    }
    // Returns the first live object of that name in scene order, inactive ones included. Objects
    // already marked destroyed are passed over, as they can stay listed until ProcessDestroyed. A
    // missing name throws, which GoogleTest reports as a failure of the test.
    Engine::GameObject& Named(const std::string& name) {
        for (const auto& object : scene->Objects()) {
            if (object->Name() == name && !object->IsDestroyed()) {
                return *object;
            }
        }
        throw std::runtime_error("no object " + name);
    }
    Engine::Material* MaterialOf(const std::string& name) {
        return Named(name).GetComponent<Engine::MeshRenderer>()->SharedMaterial().get();
    }
    Snapshot Take() {
        Snapshot s;
        for (const auto& object : scene->Objects()) {
            // An object marked destroyed but still listed is recorded as inactive, so a pending
            // removal shows up too. The flag is the object's own and ignores its parents.
            s.objects.push_back({object.get(), object->ActiveSelf() && !object->IsDestroyed()});
            // Objects without a renderer add no entry, so indices here do not line up with those
            // in objects.
            if (auto* renderer = object->GetComponent<Engine::MeshRenderer>()) {
                s.materials.push_back(renderer->SharedMaterial().get());
            }
        }
        s.sky = Render().SkyMaterial().get();
        s.fog = Render().FogColor;
        s.water = Water().WaterRenderers();
        return s;
    }
    // Called without the argument that adds inactive objects, so a hidden trap drops out of the
    // result. The Winter test relies on this when it counts three traps after three others were
    // hidden.
    std::vector<Traps::SlowDownTrap*> ActiveTraps() { return scene->FindComponents<Traps::SlowDownTrap>(); }
};

TEST_F(SettingSetterTest, TheAuthoredSettingIsInPlaceWhenTheLevelStarts) {
    // Equal addresses are expected because the level and the test ask the same library for the
    // same path, and it hands out one shared material.
    EXPECT_EQ(Render().SkyMaterial().get(), library.LoadOrFallback("materials/JungleSky.json", "test").get());
    EXPECT_EQ(MaterialOf("Top"), library.LoadOrFallback("materials/JungleGround.json", "test").get());
    EXPECT_EQ(MaterialOf("Side"), library.LoadOrFallback("materials/JungleUnder.json", "test").get());
    // The chunks' own pools stay listed, the under-water block joins them.
    EXPECT_EQ(Water().WaterRenderers().size(), 3u);
    EXPECT_EQ(Water().MaterialPropertyBlock().GetColor("_WaterColor"), Engine::Color(0.2f, 0.6f, 0.5f, 0.8f));
}

TEST_F(SettingSetterTest, AJungleLevelAskedForJungleChangesNothing) {
    const Snapshot before = Take();
    Setter().ApplySetting(ESettingType::Jungle);
    // Carries out any queued removal first, so that a needless swap would show in the second
    // snapshot.
    scene->ProcessDestroyed();
    EXPECT_TRUE(Take() == before);
}

TEST_F(SettingSetterTest, AnUnknownSettingChangesNothing) {
    const Snapshot before = Take();
    Setter().ApplySetting(ESettingType::Asteroid);
    scene->ProcessDestroyed();
    EXPECT_TRUE(Take() == before);
}

TEST_F(SettingSetterTest, WinterReplacesSurroundingsSkyFogTrapsAndGround) {
    // The pose is copied before the swap, so the later checks compare with the original values and
    // not with whatever the old trap holds by then.
    struct Pose {
        Engine::GameObject* object;
        Engine::Transform* parent;
        Engine::Vec3 position;
        Engine::Quat rotation;
    };
    std::vector<Pose> old;
    for (auto* trap : ActiveTraps()) {
        old.push_back({&trap->Object(), trap->GetTransform().Parent(), trap->GetTransform().Position(),
                       trap->GetTransform().Rotation()});
    }
    ASSERT_EQ(old.size(), 3u);
    // Kept only to compare addresses. The old surroundings are gone after ProcessDestroyed, so
    // this pointer must not be followed there, unlike the trap pointers, whose objects are hidden
    // but alive.
    Engine::GameObject* oldEnvironment = &scene->FindComponent<Environment::EnvironmentSetting>()->Object();

    Setter().ApplySetting(ESettingType::Winter);
    scene->ProcessDestroyed();

    // Passing true includes inactive objects, so old surroundings that were merely hidden would
    // make the count two.
    auto environments = scene->FindComponents<Environment::EnvironmentSetting>(true);
    ASSERT_EQ(environments.size(), 1u);
    EXPECT_NE(&environments[0]->Object(), oldEnvironment);
    EXPECT_EQ(environments[0]->SettingType(), ESettingType::Winter);
    EXPECT_EQ(environments[0]->GetTransform().Position(), Engine::Vec3(1.f, 2.f, 13.f)); // setter + z offset

    EXPECT_EQ(Render().SkyMaterial().get(), library.LoadOrFallback("materials/WinterSky.json", "test").get());
    EXPECT_TRUE(Render().Fog);
    EXPECT_FLOAT_EQ(Render().FogStart, 65.f);
    EXPECT_FLOAT_EQ(Render().FogEnd, 300.f);
    EXPECT_EQ(Render().FogColor, Engine::Color(0.85f, 0.9f, 1.f, 1.f));

    // Each old trap is hidden, not destroyed; its Winter copy stands where it stood.
    const auto now = ActiveTraps();
    ASSERT_EQ(now.size(), 3u);
    for (const Pose& was : old) {
        EXPECT_FALSE(was.object->ActiveSelf());
        EXPECT_FALSE(was.object->IsDestroyed());
        // Copies are paired with old traps by position alone, which needs the level's traps to
        // stand at different places. Parent and rotation are then checked on the pair.
        const auto match = std::find_if(now.begin(), now.end(), [&](Traps::SlowDownTrap* trap) {
            return glm::length(trap->GetTransform().Position() - was.position) < 1e-4f;
        });
        ASSERT_NE(match, now.end());
        EXPECT_EQ((*match)->GetTransform().Parent(), was.parent);
        // A quaternion and its negative describe the same rotation, so either sign is accepted,
        // each component within 1e-4.
        EXPECT_TRUE(glm::all(glm::epsilonEqual((*match)->GetTransform().Rotation(), was.rotation, 1e-4f)) ||
                    glm::all(glm::epsilonEqual((*match)->GetTransform().Rotation(), -was.rotation, 1e-4f)));
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // name begins with Winter.
        EXPECT_EQ((*match)->Object().Name().rfind("Winter", 0), 0u) << (*match)->Object().Name();
    }
    // The inactive trap was not part of the level's traps and is left alone.
    EXPECT_FALSE(Named("Hidden").ActiveSelf());

    EXPECT_EQ(MaterialOf("Top"), library.LoadOrFallback("materials/WinterGround.json", "test").get());
    EXPECT_EQ(MaterialOf("Side"), library.LoadOrFallback("materials/WinterUnder.json", "test").get());
}

TEST_F(SettingSetterTest, WaterListKeepsItsFirstEntryThenTheUnderWaterBlocks) {
    Engine::MeshRenderer* first = Water().WaterRenderers().front();
    Setter().ApplySetting(ESettingType::Winter);
    const auto& list = Water().WaterRenderers();
    // The list held three entries at level start. The swap keeps the first, drops the rest and
    // adds the new under-water block, which gives two.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], first);
    EXPECT_EQ(list[1], Named("Side").GetComponent<Engine::MeshRenderer>());
    // The new colour shows at once on every listed renderer.
    for (auto* renderer : list) {
        EXPECT_EQ(renderer->PropertyBlock().GetColor("_WaterColor"), Engine::Color(0.6f, 0.8f, 0.95f, 0.7f));
    }
}

TEST_F(SettingSetterTest, ATrapTemplateOfTheWrongSizeLeavesThoseTrapsInPlace) {
    // The capture must exist before ApplySetting, or the error would be logged unseen.
    Engine::ScopedLogCapture log;
    Setter().ApplySetting(ESettingType::Prairie);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "WrongTrap.json: /LargeTrapPrefab"));
    // The large trap of the level's own setting stays; the small ones became Winter's.
    std::vector<std::string> names;
    for (auto* trap : ActiveTraps()) {
        names.push_back(trap->Object().Name());
    }
    // The order in which the scene returns traps is not part of the rule, so the names are sorted
    // before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"JungleLargeTrap", "WinterSmallTrap", "WinterSmallTrap"}));
}

TEST(WaterPropertyBlockSetter, BuildsTheShaderValues) {
    Engine::Services services;
    Engine::Scene scene(services, "water");
    auto& object = scene.CreateObject("Water");
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    auto& water = object.AddComponent<Environment::WaterPropertyBlockSetter>();
    water.waterTile = {2.f, 3.f};
    water.moveDirection = {0.5f, 0.25f};
    water.waterDepthParam = 4.f;
    water.waterTex = "textures/water.png";
    // The renderer has to be listed before SetWaterRenderers, which writes the values set above
    // into the block of each listed renderer.
    water.AddToWaterPropertySetter(renderer);
    water.SetWaterRenderers();
    const auto& block = renderer.PropertyBlock();
    EXPECT_EQ(block.GetVector("_Tiling"), Engine::Vec4(2.f, 3.f, 0.f, 0.f));
    // The two-part direction lands in x and z with y left at zero: {0.5, 0.25} becomes (0.5, 0,
    // 0.25, 0).
    EXPECT_EQ(block.GetVector("_MoveDirection"), Engine::Vec4(0.5f, 0.f, 0.25f, 0.f));
    EXPECT_FLOAT_EQ(block.GetFloat("_WaterDepth"), 4.f);
    EXPECT_EQ(block.GetTexture("_WaterTex"), "textures/water.png");
    EXPECT_FALSE(block.Has("_DistTex")); // only when set
}

TEST(EnvironmentMover, MovesOneStepPerPhysicsStepWhileTheHeroAdvances) {
    Engine::Services services;
    Engine::Scene scene(services, "movers");
    LevelFakes::FakeHero hero;
    Configs::GameplayConfig gameplay;
    gameplay.MeteoriteBias = {0.f, 0.5f, 1.f};
    gameplay.DecorBias = {0.f, 0.f, 2.f};
    auto& meteorite = scene.CreateObject("Meteorite").AddComponent<Environment::MeteoriteMover>();
    auto& decor = scene.CreateObject("Decor").AddComponent<Environment::DecorMover>();
    // Set before Init, which takes the hero's z as the starting mark. With a mark of 0, the first
    // step at z 3 would already count as an advance.
    hero.position.z = 3.f;
    meteorite.Init(hero, gameplay);
    decor.Init(hero, gameplay);
    // Hero positions along the track, one per physics step, and how many steps each has moved.
    const float heroZ[] = {3.f, 3.5f, 10.f, 10.f, 8.f, 9.f, 10.5f};
    // A step counts only when the hero passes the farthest z so far, and then once, however far he
    // went: 3.5 to 10 adds one. Standing at 10 or falling back to 8 adds none, nor does 9, which
    // is still short of 10. Only 10.5 brings the third.
    const int expectedSteps[] = {0, 1, 2, 2, 2, 2, 3};
    for (size_t i = 0; i < std::size(heroZ); ++i) {
        SCOPED_TRACE(i);
        hero.position.z = heroZ[i];
        meteorite.Step();
        decor.Step();
        // The meteorite moves against its bias and the decor along its own: after three steps they
        // stand at (0, -1.5, -3) and (0, 0, 6).
        EXPECT_EQ(meteorite.GetTransform().Position(), -float(expectedSteps[i]) * gameplay.MeteoriteBias);
        EXPECT_EQ(decor.GetTransform().Position(), float(expectedSteps[i]) * gameplay.DecorBias);
    }
}

TEST_F(SettingSetterTest, ASwappedEnvironmentsMoversFollowTheHero) {
    LevelFakes::FakeHero hero;
    Configs::GameplayConfig gameplay;
    gameplay.MeteoriteBias = {0.f, 1.f, 0.f};
    Engine::Scope scope("level");
    scope.BindReference<Hero::IHeroFacade>(hero);
    scope.BindReference(gameplay);
    // The scope must be injected before the swap, since the setter passes the hero and the
    // gameplay values on to the movers of the surroundings it creates.
    Setter().Inject(scope);
    Setter().ApplySetting(ESettingType::Winter);
    scene->Update(); // the new surroundings start
    Engine::Transform& meteorite = Named("Meteorite").GetTransform();
    const Engine::Vec3 before = meteorite.Position();
    scene->FixedUpdate(); // the hero has not moved since the swap
    EXPECT_EQ(meteorite.Position(), before);
    hero.position.z = 5.f;
    scene->FixedUpdate();
    // Going from z 0 to 5 is one advance in one physics step, so the meteorite drops by a single
    // bias, 1 in y.
    EXPECT_EQ(meteorite.Position(), before - gameplay.MeteoriteBias);
}

} // namespace
