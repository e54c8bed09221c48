// The level arithmetic of settings and bonus levels.
#include "game/level/SettingOrder.h"

#include <algorithm>

namespace Game::Level {

// Works out from a level's index which setting it belongs to, using whole-number division by
// Periodicity for the block and a remainder by the order's size to start over after the last
// entry. The exchange changes Order, while the authored blocks stay fixed in the switch below, and
// SettingToApply reconciles the two.
ESettingType SettingOrder::CurrentSetting(int i) const {
    if (Order.empty()) {
        return ESettingType::None;
    }
    return Order[size_t((i / Periodicity) % int(Order.size()))];
}

ESettingType SettingOrder::NextSetting(int i) const {
    if (Order.empty()) {
        return ESettingType::None;
    }
    // With a periodicity of 5, index 7 gives 12 / 5 = 2, the entry after the current block's 1.
    return Order[size_t(((i + Periodicity) / Periodicity) % int(Order.size()))];
}

int SettingOrder::FirstLevelIndexNeededToChange(ESettingType setting) const {
    // These positions follow the authored level list, not Order, so an exchange does not move
    // them.
    switch (setting) {
    case ESettingType::Asteroid:
        return Periodicity;
    case ESettingType::Apocalypse:
        return 2 * Periodicity;
    case ESettingType::Winter:
        return 3 * Periodicity;
    case ESettingType::Prairie:
        return 4 * Periodicity;
    default:
        return 0;
    }
}

bool SettingOrder::IsSecondSettingLevel(ESettingType setting, int i) const {
    const int first = FirstLevelIndexNeededToChange(setting);
    return first <= i && i < first + Periodicity - 1;
}

bool SettingOrder::ExchangeWithJungle(ESettingType first) {
    auto jungle = std::find(Order.begin(), Order.end(), ESettingType::Jungle);
    auto other = std::find(Order.begin(), Order.end(), first);
    if (jungle == Order.end() || other == Order.end()) {
        return false;
    }
    std::iter_swap(jungle, other);
    return true;
}

ESettingType SettingOrder::SettingToApply(ESettingType first, int i) const {
    if (IsFirstSettingLevel(i)) {
        return first;
    }
    // With a periodicity of 5 and Winter first, indexes 0 to 3 show Winter and 15 to 18 show
    // Jungle; bonus levels 4 and 19 give None.
    if (IsSecondSettingLevel(first, i)) {
        return ESettingType::Jungle;
    }
    return ESettingType::None;
}

} // namespace Game::Level
