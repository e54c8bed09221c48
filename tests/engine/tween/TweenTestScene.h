// A scene with one services set and a tween manager, stepped like the real frame loop does.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

namespace Engine::Testing {

class TweenFixture : public ::testing::Test {
protected:
    Services services;
    Tweens tweens{&services};
    Scene scene{services, "Tweens"};

    // One frame: tweens after the scene's updates, then end-of-frame destruction.
    void Frame(float dt, float timeScale = 1.f) {
        scene.Update();
        scene.LateUpdate();
        tweens.Update(dt * timeScale, dt);
        scene.ProcessDestroyed();
    }
    void Frames(int count, float dt, float timeScale = 1.f) {
        for (int i = 0; i < count; ++i) {
            Frame(dt, timeScale);
        }
    }
    Transform& MakeTransform(const char* name = "Target") { return scene.CreateObject(name).GetTransform(); }
};

} // namespace Engine::Testing
