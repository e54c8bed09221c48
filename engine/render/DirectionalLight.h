// The sun: shines along the object's +z axis. Only the first enabled light is used; it casts
// the shadows, whose map covers shadowDistance around the point the camera looks at.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Component.h"

namespace Engine {

class DirectionalLight : public Component {
public:
    template <class V> void Visit(V& v) {
        v("color", LightColor);
        v("intensity", Intensity, {.min = 0});
        v("shadows", Shadows);
        v("shadowStrength", ShadowStrength, {.min = 0, .max = 1});
        v("shadowDistance", ShadowDistance, {.min = 1});
    }

    Color LightColor{1.f, 0.96f, 0.88f, 1.f};
    float Intensity = 0.85f;
    bool Shadows = true;
    float ShadowStrength = 0.7f; // 1: shadowed areas get ambient light only
    float ShadowDistance = 60.f;

protected:
    void OnEnable() override { JoinRenderWorld(*this, true); }
    void OnDisable() override { JoinRenderWorld(*this, false); }
};

} // namespace Engine
