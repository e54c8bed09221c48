// The camera position reaches the shared material every frame; a frame without a camera
// changes nothing.
#include "game/camera/CameraPosPropSetter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

#include <gtest/gtest.h>

namespace Game::Camera {
namespace {

struct SetterScene {
    Engine::Services services;
    Engine::Scene scene{services, "camera-pos"};
    std::optional<Engine::Vec3> camera;
};

TEST(CameraPosPropSetter, FollowsTheCameraIntoTheSharedMaterialWithWZero) {
    SetterScene s;
    Engine::GameObject& water = s.scene.CreateObject("Water");
    auto& renderer = water.AddComponent<Engine::MeshRenderer>();
    auto& setter = water.AddComponent<CameraPosPropSetter>();
    setter.SetPositionSource([&s] { return s.camera; });
    auto material = std::make_shared<Engine::Material>("Water", Engine::EShader::Water);
    renderer.SetSharedMaterial(material);
    // A second renderer on the same material file sees the value too.
    auto& other = s.scene.CreateObject("Water 2").AddComponent<Engine::MeshRenderer>();
    other.SetSharedMaterial(material);

    setter.Apply(); // no camera yet (headless): nothing written
    EXPECT_FALSE(material->Has(CameraPosPropSetter::PropertyName));
    for (const Engine::Vec3 position : {Engine::Vec3(1, 6, -9), Engine::Vec3(0.5f, 7, 30)}) {
        s.camera = position;
        setter.Apply();
        EXPECT_EQ(material->GetVector(CameraPosPropSetter::PropertyName), Engine::Vec4(position, 0.f));
        EXPECT_EQ(other.SharedMaterial()->GetVector(CameraPosPropSetter::PropertyName),
                  Engine::Vec4(position, 0.f));
    }
}

} // namespace
} // namespace Game::Camera
