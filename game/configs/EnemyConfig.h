// Track enemies: damage and rage per kind, running, turning and search settings.
#pragma once

#include "game/configs/ConfigRules.h"
#include "game/vocabulary/Enumerations.h"

#include <map>

namespace Game::Configs {

struct EnemyConfig {
    float DamageMultiplier = 1.f;
    std::map<EEnemyType, float> EnemyDamage;
    float RageMultiplier = 1.f;
    std::map<EEnemyType, int> EnemyRage;
    float DefaultSpeed = 0.f;
    float TimeToMaxSpeed = 0.f;
    float RotationSpeed = 0.f;
    float SearchRadius = 0.f;
    float SearchTimeDelay = 0.f;
    float PowerOnPlayerContact = 0.f;

    template <class V> void Visit(V& v) {
        v("DamageMultiplier", DamageMultiplier, Rules::NonNegativeOptional);
        v("EnemyDamage", EnemyDamage, Rules::NonNegativeOptional);
        v("RageMultiplier", RageMultiplier, Rules::NonNegativeOptional);
        v("EnemyRage", EnemyRage, Rules::NonNegativeOptional);
        v("DefaultSpeed", DefaultSpeed, Rules::NonNegative);
        v("TimeToMaxSpeed", TimeToMaxSpeed, Rules::NonNegative);
        v("RotationSpeed", RotationSpeed, Rules::NonNegative);
        v("SearchRadius", SearchRadius, Rules::NonNegative);
        // Searching every frame would cost an overlap query per enemy per frame.
        v("SearchTimeDelay", SearchTimeDelay, {.required = true, .min = 0.01});
        v("PowerOnPlayerContact", PowerOnPlayerContact, Rules::NonNegative);
    }
};

} // namespace Game::Configs
