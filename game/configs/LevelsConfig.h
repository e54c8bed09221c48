// The main scene, the level scenes in play order (repeating endlessly) and the progress
// display's cycle.
#pragma once

#include "game/configs/ConfigRules.h"
#include "game/utilities/SceneField.h"
#include "game/vocabulary/Enumerations.h"

#include <string>
#include <vector>

namespace Game::Configs {

struct SettingData {
    ETrapSetting Setting = ETrapSetting::Setting_1;
    std::string Icon; // content path of the picture
    template <class V> void Visit(V& v) {
        v("Setting", Setting, Rules::Required);
        v("Icon", Icon, Rules::RequiredPath);
    }
};

struct LevelsConfig {
    SceneField MainScene;
    std::vector<SceneField> Levels;
    bool Override = false;
    std::string OverrideName;
    int LevelCount = 0;
    int BonusCount = 0;
    std::vector<SettingData> SettingOrder;

    template <class V> void Visit(V& v) {
        v("MainScene", MainScene, Rules::Required);
        // Must hold a scene unless Override is set; checked with the whole record.
        v("Levels", Levels, Rules::Required);
        v("Override", Override);
        v("OverrideName", OverrideName);
        v("LevelCount", LevelCount, {.required = true, .min = 0});
        v("BonusCount", BonusCount, {.required = true, .min = 0});
        v("SettingOrder", SettingOrder);
    }
};

} // namespace Game::Configs
