// Templates of the pooled effects and the flying coins, as content paths of template files.
#pragma once

#include "game/configs/ConfigRules.h"

#include <string>

namespace Game::Configs {

struct PrefabsConfig {
    std::string ConsumeEffectPrefab;
    std::string SlowDownTrapDestroyEffectPrefab;
    std::string DamagePlaneTrapEffectPrefab;
    std::string SelectionGateEffectPrefab;
    std::string FinishEffectPrefab;
    std::string LevelDirectionalLight; // kept for the authoring tool
    std::string LevelWaterPrefab;      // kept for the authoring tool
    std::string UiMoneyPrefab;
    std::string UiMoneyWithTextPrefab;

    template <class V> void Visit(V& v) {
        v("ConsumeEffectPrefab", ConsumeEffectPrefab, Rules::RequiredPath);
        v("SlowDownTrapDestroyEffectPrefab", SlowDownTrapDestroyEffectPrefab, Rules::RequiredPath);
        v("DamagePlaneTrapEffectPrefab", DamagePlaneTrapEffectPrefab, Rules::RequiredPath);
        v("SelectionGateEffectPrefab", SelectionGateEffectPrefab, Rules::RequiredPath);
        v("FinishEffectPrefab", FinishEffectPrefab, Rules::RequiredPath);
        v("LevelDirectionalLight", LevelDirectionalLight);
        v("LevelWaterPrefab", LevelWaterPrefab);
        v("UiMoneyPrefab", UiMoneyPrefab, Rules::RequiredPath);
        v("UiMoneyWithTextPrefab", UiMoneyWithTextPrefab, Rules::RequiredPath);
    }
};

} // namespace Game::Configs
