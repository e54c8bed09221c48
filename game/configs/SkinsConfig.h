// The hero's evolution chain: one record per creature, in order.
#pragma once

#include "game/configs/ConfigRules.h"
#include "game/vocabulary/Enumerations.h"

#include <string>
#include <vector>

namespace Game::Configs {

struct SkinData {
    ESkin Type = ESkin::None;
    std::string CommonPrefab;   // template path
    std::string AdvancedPrefab; // template path; may be empty
    std::string SkinSilhouette;
    std::string SkinPicture;
    std::string AdvanceSkinPicture;
    float MaxScaleRate = 0.f;
    float MaxHealthPoints = 0.f;

    template <class V> void Visit(V& v) {
        v("Type", Type, Rules::Required);
        v("CommonPrefab", CommonPrefab, Rules::RequiredPath);
        v("AdvancedPrefab", AdvancedPrefab);
        v("SkinSilhouette", SkinSilhouette);
        v("SkinPicture", SkinPicture);
        v("AdvanceSkinPicture", AdvanceSkinPicture);
        v("MaxScaleRate", MaxScaleRate, Rules::NonNegative);
        // The evolution bar divides by the distance between base and maximum health.
        v("MaxHealthPoints", MaxHealthPoints, {.required = true, .min = 1.0});
    }
};

struct SkinsConfig {
    int CountOnLevel = 0;
    std::vector<SkinData> Skins;

    template <class V> void Visit(V& v) {
        v("CountOnLevel", CountOnLevel, {.required = true, .min = 1});
        v("Skins", Skins, Rules::RequiredList);
    }
};

} // namespace Game::Configs
