// The main scene, the level scenes in play order (repeating endlessly) and the progress
// display's cycle.
#pragma once

#include "game/core/Enumerations.h"
#include "game/utilities/SceneField.h"

#include <string>
#include <vector>

namespace Game::Configs {

struct SettingData {
    ETrapSetting Setting = ETrapSetting::Setting_1;
    std::string Icon; // content path of the picture
    template <class V> void Visit(V& v) {
        v("Setting", Setting);
        v("Icon", Icon);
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
        v("MainScene", MainScene);
        v("Levels", Levels);
        v("Override", Override);
        v("OverrideName", OverrideName);
        v("LevelCount", LevelCount, {.min = 0});
        v("BonusCount", BonusCount, {.min = 0});
        v("SettingOrder", SettingOrder);
    }
};

} // namespace Game::Configs
