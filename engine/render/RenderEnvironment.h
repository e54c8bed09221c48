// The look of the surroundings of one scene: the sky (a material with the Sky shader:
// "_TopColor", "_HorizonColor", "_BottomColor"), linear fog by distance from the camera, the
// hemisphere ambient light and the rim light. Environment settings swap these at run time.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Component.h"

namespace Engine {

class RenderEnvironment : public Component {
public:
    template <class V> void Visit(V& v) {
        v("skyMaterial", _skyPath);
        v("fog", Fog);
        v("fogColor", FogColor);
        v("fogStart", FogStart, {.min = 0});
        v("fogEnd", FogEnd, {.min = 0});
        v("ambientSky", AmbientSky);
        v("ambientGround", AmbientGround);
        v("rimColor", RimColor);
        v("rimStrength", RimStrength, {.min = 0});
    }

    // The sky material; nullptr when the environment has none (the fog colour is then the sky).
    const MaterialPtr& SkyMaterial();
    void SetSkyMaterial(MaterialPtr sky) { _sky = std::move(sky); }

    bool Fog = true;
    Color FogColor{0.75f, 0.86f, 0.95f, 1.f};
    float FogStart = 65.f;
    float FogEnd = 300.f;
    Color AmbientSky{0.50f, 0.55f, 0.66f, 1.f};
    Color AmbientGround{0.32f, 0.28f, 0.25f, 1.f};
    Color RimColor{1.f, 1.f, 1.f, 1.f};
    float RimStrength = 0.25f;

protected:
    void OnEnable() override { JoinRenderWorld(*this, true); }
    void OnDisable() override { JoinRenderWorld(*this, false); }

private:
    std::string _skyPath;
    MaterialPtr _sky;
    bool _skyResolved = false;
};

} // namespace Engine
