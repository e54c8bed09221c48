// The multiplier labels and the boss's landing plane: a body thrown along a plane of multiplier
// fields raises the score multiplier to the best field it reached, and the plane's highlight
// follows it; only a body tagged "Boss" counts.
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "game/configs/GameplayConfig.h"
#include "game/installers/GameComponents.h"
#include "game/score/MultiplierLabel.h"
#include "game/score/ScoreDataStorage.h"
#include "game/score/ScoreMultiplierController.h"
#include "game/score/ScoreMultiplierElement.h"
#include "game/utilities/Tags.h"

#include <gtest/gtest.h>

#include <string>

namespace Game::Score {
namespace {

// Covers the label text with a plain table and the landing plane with a physics fixture. Build
// creates the fields and constructs the controller, StopAt optionally puts up a wall, and Throw
// sends a ball through the field triggers. The results are then read from the score storage and
// from the shared material. Build has to come before the label and material checks, and a wall
// must stand before the throw it is meant to stop.
TEST(MultiplierLabel, ShowsTheShortestDecimalFormAndACapitalX) {
    const std::pair<float, const char*> cases[] = {
        {1.5f, "1.5 X"}, {2.f, "2 X"}, {1.2f, "1.2 X"},   {0.1f, "0.1 X"},
        {10.f, "10 X"},  {0.f, "0 X"}, {1.25f, "1.25 X"},
    };
    for (auto [value, text] : cases) {
        EXPECT_EQ(FormatMultiplier(value), text) << value;
    }
}

// A plane of six fields, 4 units deep each, starting at z 10, built from scene-file JSON as a
// finish chunk is, and a 2-unit ball that is thrown along it.
struct LandingPlane : ::testing::Test {
    static constexpr int kFields = 6;
    // The physics world, the scene and the loader keep to this declaration order because each is
    // constructed from a member above it.
    Engine::Services services;
    Engine::PhysicsWorld physics{services};
    Engine::Scene scene{services, "plane"};
    Engine::ComponentRegistry registry;
    Engine::SceneLoader loader{registry, HATCHLING_DEFAULT_CONTENT_DIR};
    Configs::GameplayConfig gameplay;
    ScoreDataStorage score;
    Engine::MaterialPtr gradient = std::make_shared<Engine::Material>("gradient", Engine::EShader::Lit);
    ScoreMultiplierController* controller = nullptr;
    Engine::GameObject* plane = nullptr;

    LandingPlane() {
        Installers::RegisterGameComponents(registry);
        // The third value is higher than the fourth, which lets a test tell the best field reached
        // from the last one reached.
        gameplay.BattleRewardMultiplier = {1.2f, 1.5f, 3.f, 2.f, 4.f, 5.f};
    }

    // The argument shortens the list of configured values, not the plane: all six fields are
    // always built. Build(2) leaves just 1.2 and 1.5.
    void Build(int labelledFields = kFields) {
        Engine::Json multipliers = Engine::Json::array();
        Engine::Json children = Engine::Json::array();
        for (int i = 0; i < kFields; ++i) {
            const std::string n = std::to_string(i);
            multipliers.push_back("field-" + n);
            // Field i is centred on z 10 + 4i and is 4 deep, so field 0 covers z 8 to 12 and field
            // 5 ends at 32. The colliders are triggers, so the ball passes through them. The label
            // is referenced by id, which the loader resolves to the child's TextLabel.
            children.push_back({{"name", "Field " + n},
                                {"id", "field-" + n},
                                {"position", {0, 0, 10 + 4 * i}},
                                {"components",
                                 {{{"$type", "BoxCollider"}, {"isTrigger", true}, {"size", {12, 2, 4}}},
                                  {{"$type", "ScoreMultiplierElement"}, {"_valueText", "label-" + n}}}},
                                {"children",
                                 {{{"name", "Label"},
                                   {"id", "label-" + n},
                                   {"components", {{{"$type", "TextLabel"}, {"text", "template"}}}}}}}});
        }
        const Engine::Json json = {
            {"name", "Plane"},
            {"components", {{{"$type", "ScoreMultiplierController"}, {"_multipliers", multipliers}}}},
            {"children", children}};
        std::vector<std::string> errors;
        plane = loader.InstantiateJson(scene, json, "plane.json", nullptr, errors);
        for (const std::string& e : errors) {
            ADD_FAILURE() << e;
        }
        ASSERT_NE(plane, nullptr);
        controller = plane->GetComponent<ScoreMultiplierController>();
        // Must happen before Construct, which writes the labels from these values.
        gameplay.BattleRewardMultiplier.resize(size_t(labelledFields));
        // Both properties start out stale so that the zeros expected later prove that Construct
        // resets them. Setting them after Construct would defeat the check.
        gradient->SetFloat(ScoreMultiplierController::ValueProperty, 7.f); // left by the last level
        gradient->SetFloat(ScoreMultiplierController::BlinkProperty, 1.f);
        controller->Construct(gameplay, score, gradient);
    }

    // Returns an empty string when the field or its label is missing, so a wrong path shows up as
    // a text mismatch.
    std::string Label(int field) {
        Engine::Transform* label = plane->GetTransform().Find("Field " + std::to_string(field) + "/Label");
        return label ? label->Object().GetComponent<Engine::TextLabel>()->Text : "";
    }

    // A wall across the plane from z on, where the front of the thrown ball stops.
    void StopAt(float z) {
        Engine::GameObject& wall = scene.CreateObject("Stop");
        // The wall is 2 deep, so a centre at z + 1 puts its near face exactly at z.
        wall.GetTransform().SetPosition({0.f, 0.f, z + 1.f});
        wall.AddComponent<Engine::BoxCollider>().SetSize({20.f, 10.f, 2.f});
    }

    void Throw(const char* tag, float speed = 20.f) {
        Engine::GameObject& body = scene.CreateObject("Thrown");
        body.SetTag(tag);
        body.GetTransform().SetPosition({0.f, 0.f, 0.f});
        // With radius 1 and the centre at z 0, the front of the ball starts at z 1.
        body.AddComponent<Engine::SphereCollider>().SetRadius(1.f);
        auto& rigidbody = body.AddComponent<Engine::Rigidbody>();
        rigidbody.SetUseGravity(false);
        rigidbody.SetVelocity({0.f, 0.f, speed});
        // 200 steps of 0.02 s make 4 s, or up to 80 units at the default speed, well past the
        // plane's end at z 32 when no wall is in the way.
        for (int i = 0; i < 200; ++i) {
            scene.FixedUpdate();
            physics.Step(0.02f);
        }
    }

    // The fallback of -1 is a value no test expects, so a property that was never set cannot pass
    // for 0.
    float Value() const { return gradient->GetFloat(ScoreMultiplierController::ValueProperty, -1.f); }
    float Blink() const { return gradient->GetFloat(ScoreMultiplierController::BlinkProperty, -1.f); }
};

TEST_F(LandingPlane, LabelsItsFieldsAndStartsTheSharedGradientAtZero) {
    Build();
    const char* expected[] = {"1.2 X", "1.5 X", "3 X", "2 X", "4 X", "5 X"};
    for (int i = 0; i < kFields; ++i) {
        EXPECT_EQ(Label(i), expected[i]) << i;
    }
    EXPECT_EQ(Value(), 0.f);
    EXPECT_EQ(Blink(), 0.f);
    EXPECT_EQ(score.ScoreMultiplier(), 1.f);
}

TEST_F(LandingPlane, ABossThrownPastFieldsZeroToThreeKeepsTheBestOfThemAndTheHighlightOnTheFourth) {
    Build();
    // The front stops at z 21.5. Field 3 covers 20 to 24, so it is entered, and field 4 begins
    // only at 24.
    StopAt(10.f + 4.f * 3.f - 0.5f); // inside field 3, short of field 4
    Throw(Tags::Boss);
    // Field 2 pays 3, field 3 only 2: the multiplier never goes down.
    EXPECT_FLOAT_EQ(score.ScoreMultiplier(), 3.f);
    // The highlight follows the furthest field, here 3, while the multiplier still comes from
    // field 2.
    EXPECT_FLOAT_EQ(Value(), 3.f + ScoreMultiplierController::ValueOffset);
    EXPECT_EQ(Blink(), 0.f); // the beaten boss sets it, not the plane
}

TEST_F(LandingPlane, ABossShortOfTheFirstFieldLeavesMultiplierOneAndTheHighlightAtZero) {
    Build();
    // Field 0 begins at z 8, so a front that stops at 6 touches no field.
    StopAt(6.f);
    Throw(Tags::Boss);
    EXPECT_EQ(score.ScoreMultiplier(), 1.f);
    EXPECT_EQ(Value(), 0.f);
}

TEST_F(LandingPlane, OnlyTheBossCounts) {
    Build();
    // The bodies are thrown one after another into the same scene, and the checks after the loop
    // cover all three together.
    for (const char* tag : {Tags::Player, "Untagged", "Enemy"}) {
        Throw(tag);
    }
    EXPECT_EQ(score.ScoreMultiplier(), 1.f);
    EXPECT_EQ(Value(), 0.f);
}

TEST_F(LandingPlane, FieldsBeyondTheConfiguredValuesKeepTheirTemplateTextAndPayNothing) {
    Build(2);
    EXPECT_EQ(Label(1), "1.5 X");
    EXPECT_EQ(Label(2), "template");
    // No wall is placed, so the ball crosses all six fields, yet both the multiplier and the
    // highlight stay with field 1, the last one that has a value.
    Throw(Tags::Boss);
    EXPECT_FLOAT_EQ(score.ScoreMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(Value(), 1.f + ScoreMultiplierController::ValueOffset);
}

TEST_F(LandingPlane, ADestroyedPlaneNoLongerWritesTheScore) {
    Build();
    scene.Destroy(*plane);
    // Destroy alone is not enough: the object goes when the destroyed list is processed. The
    // pointer is cleared afterwards because it would dangle. The score belongs to the fixture and
    // can still be read.
    scene.ProcessDestroyed();
    plane = nullptr;
    Throw(Tags::Boss);
    EXPECT_EQ(score.ScoreMultiplier(), 1.f);
}

} // namespace
} // namespace Game::Score
