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
    // The close shots of the hero from the front, the menu's before the run and the finish
    // line's after it, by the creature's preset: the authored offsets (made for an egg) times the
    // scale, the same shot of a bigger creature. A preset left out keeps the authored shot.
    std::map<EMainCameraPresets, float> CloseCameraScales;

    template <class V> void Visit(V& v) {
        v("ShakeAmplitude", ShakeAmplitude, Rules::NonNegative);
        v("ShakeFrequency", ShakeFrequency, Rules::NonNegative);
        v("MainCameraPresets", MainCameraPresets);
        // Below a quarter the camera would sit inside the creature it frames.
        v("CloseCameraScales", CloseCameraScales, Engine::FieldRules{.min = 0.25, .max = 10.0});
    }
};

} // namespace Game::Configs
