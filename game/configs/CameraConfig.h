// Camera shake and the main camera's offset presets, chosen by the hero's evolution.
#pragma once

#include "engine/core/Math.h"
#include "game/configs/ConfigRules.h"
#include "game/vocabulary/Enumerations.h"

#include <map>

namespace Game::Configs {

struct CameraConfig {
    float ShakeAmplitude = 0.f;
    float ShakeFrequency = 0.f;
    std::map<EMainCameraPresets, Engine::Vec3> MainCameraPresets; // camera offsets

    template <class V> void Visit(V& v) {
        v("ShakeAmplitude", ShakeAmplitude, Rules::NonNegative);
        v("ShakeFrequency", ShakeFrequency, Rules::NonNegative);
        v("MainCameraPresets", MainCameraPresets);
    }
};

} // namespace Game::Configs
