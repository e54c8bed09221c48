// The prizes of the reward-box screen.
#pragma once

#include "game/configs/ConfigRules.h"
#include "game/vocabulary/EBoxRewardType.h"

#include <vector>

namespace Game::Configs {

// Holds the prizes as a list of type and value pairs. Each Visit hands its fields to the visitor
// under their document names, together with the rule each must meet.
struct BoxRewardItemData {
    EBoxRewardType Type = EBoxRewardType::None;
    int Value = 0;

    template <class V> void Visit(V& v) {
        v("Type", Type, Rules::Required);
        v("Value", Value, Rules::NonNegative);
    }
};

struct BoxRewardsConfig {
    std::vector<BoxRewardItemData> Rewards;

    template <class V> void Visit(V& v) { v("Rewards", Rewards, Rules::RequiredList); }
};

} // namespace Game::Configs
