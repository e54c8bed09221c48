// Where a level stands in the rhythm of settings: every p consecutive levels share a setting
// taken in turn from the order, the last level of each block is a bonus level, and a remote
// first setting swaps places with Jungle. i is the level's position in the level list, from 0.
#pragma once

#include "game/vocabulary/GenerationKinds.h"

#include <vector>

namespace Game::Level {

struct SettingOrder {
    std::vector<ESettingType> Order;
    int Periodicity = 1; // p, at least 1

    int LevelInBlock(int i) const { return i % Periodicity; }
    ESettingType CurrentSetting(int i) const;
    ESettingType NextSetting(int i) const;
    bool IsBonusLevel(int i) const { return (i + 1) % Periodicity == 0; }
    // The first block, except its bonus level.
    bool IsFirstSettingLevel(int i) const { return i < Periodicity - 1; }
    // The first level of the block authored in that setting (the default level list).
    int FirstLevelIndexNeededToChange(ESettingType setting) const;
    // The block authored in that setting, except its bonus level.
    bool IsSecondSettingLevel(ESettingType setting, int i) const;
    // Swaps Jungle and first where each first occurs. False (and nothing changes) when either
    // is missing from the order.
    bool ExchangeWithJungle(ESettingType first);
    // After the exchange with a remote first setting: the setting level i is to be shown in,
    // None when it keeps the one it was authored in (first setting levels show first, the
    // block authored in first shows Jungle, every bonus level and every other block stays).
    ESettingType SettingToApply(ESettingType first, int i) const;
};

} // namespace Game::Level
