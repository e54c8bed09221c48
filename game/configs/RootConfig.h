// One configuration set: a record of each kind. Each version of the game has one.
#pragma once

#include "game/configs/AnimationConfig.h"
#include "game/configs/AudioConfig.h"
#include "game/configs/BoxRewardsConfig.h"
#include "game/configs/CameraConfig.h"
#include "game/configs/ConfigRules.h"
#include "game/configs/ConsumablesConfig.h"
#include "game/configs/EditorConfig.h"
#include "game/configs/EnemyConfig.h"
#include "game/configs/FinishesConfig.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/HeroConfig.h"
#include "game/configs/InputConfig.h"
#include "game/configs/KeyboardConfig.h"
#include "game/configs/LevelsConfig.h"
#include "game/configs/PrefabsConfig.h"
#include "game/configs/SkinsConfig.h"
#include "game/configs/TimingsConfig.h"
#include "game/configs/TrapsConfig.h"
#include "game/configs/UIConfig.h"
#include "game/configs/UpgradesConfig.h"

namespace Game::Configs {

// Gathers all records of one version into a single value and describes them to a visitor as named
// sections. The visitor receives each record under its key, and the record's own Visit describes
// the fields inside it. ConfigsInstaller picks one such set and binds its members one by one. A
// new record therefore needs a member, a line in Visit and a binding in the installer.
struct RootConfig {
    LevelsConfig Levels;
    TimingsConfig Timings;
    UIConfig UI;
    AudioConfig Audio;
    EditorConfig Editor;
    PrefabsConfig Prefabs;
    InputConfig Input;
    KeyboardConfig Keyboard;
    GameplayConfig Gameplay;
    HeroConfig Hero;
    EnemyConfig Enemy;
    TrapsConfig Traps;
    SkinsConfig Skins;
    UpgradesConfig Upgrades;
    CameraConfig Camera;
    ConsumablesConfig Consumables;
    FinishesConfig Finishes;
    AnimationConfig Animations;
    BoxRewardsConfig BoxRewards;

    // The keys are the section names and need not match the member types: AnimationConfig goes
    // under "Animations". Renaming a key breaks content that uses the old one.
    template <class V> void Visit(V& v) {
        v("Levels", Levels, Rules::Required);
        v("Timings", Timings, Rules::Required);
        v("UI", UI, Rules::Required);
        // Audio and Editor are the only sections without the Required rule. When Editor is left
        // out, its own initialisers apply: no frame cap and a target of 60.
        v("Audio", Audio);
        v("Editor", Editor);
        v("Prefabs", Prefabs, Rules::Required);
        v("Input", Input, Rules::Required);
        // Required covers the section itself, not its content: the Keys map inside has no such
        // rule.
        v("Keyboard", Keyboard, Rules::Required);
        v("Gameplay", Gameplay, Rules::Required);
        v("Hero", Hero, Rules::Required);
        v("Enemy", Enemy, Rules::Required);
        v("Traps", Traps, Rules::Required);
        v("Skins", Skins, Rules::Required);
        v("Upgrades", Upgrades, Rules::Required);
        v("Camera", Camera, Rules::Required);
        v("Consumables", Consumables, Rules::Required);
        v("Finishes", Finishes, Rules::Required);
        v("Animations", Animations, Rules::Required);
        v("BoxRewards", BoxRewards, Rules::Required);
    }
};

} // namespace Game::Configs
