// What each pickable item gives: health and rage from food and gates, coins from diamonds.
#pragma once

#include "game/vocabulary/Enumerations.h"

#include <map>

namespace Game::Configs {

struct ConsumablesConfig {
    std::map<EConsumableItem, int> MeatHealth;
    std::map<EConsumableItem, int> MeatRage;
    std::map<EConsumableItem, int> DiamondPrise;
    std::map<EConsumableItem, int> GateItemHealth; // a gate may also take health away
    std::map<EConsumableItem, int> GateItemRage;

    template <class V> void Visit(V& v) {
        v("MeatHealth", MeatHealth, {.min = 0.0});
        v("MeatRage", MeatRage, {.min = 0.0});
        v("DiamondPrise", DiamondPrise, {.min = 0.0});
        v("GateItemHealth", GateItemHealth);
        v("GateItemRage", GateItemRage, {.min = 0.0});
    }
};

} // namespace Game::Configs
