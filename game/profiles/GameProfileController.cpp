// Profile operations and the skin advance rule.
#include "game/profiles/GameProfileController.h"

#include "engine/core/Error.h"
#include "engine/core/Saturating.h"

namespace Game::Profiles {

// Loads the stored profile or starts a new one, lets the builder complete it, and then takes
// ownership. The other operations reach it through GetGameProfile, which asserts that this has
// run. The change signal fires only after the profile is in place, so a subscriber can read it at
// once.
void GameProfileController::Initialize() {
    std::unique_ptr<GameProfile> stored = _gameSaver.Load();
    if (stored) {
        _builder.SetProfile(std::move(stored));
    } else {
        _builder.NewProfile();
    }
    _profile = _builder.AddMissing().GetProfile();
    _onGameProfileChanged.Fire();
}

GameProfile& GameProfileController::GetGameProfile() {
    HATCHLING_ASSERT(_profile, "The profile is read before GameProfileController was initialised");
    return *_profile;
}

void GameProfileController::IncrementLevel() {
    int32_t& level = GetGameProfile().LevelNumber;
    level = Engine::SaturatingAdd(level, 1, 1, ProfileLimits::MaxLevelNumber);
    _onGameProfileChanged.Fire();
}

void GameProfileController::AddCoins(int32_t delta) {
    auto& coins = GetGameProfile().Coins;
    coins = Engine::SaturatingAdd(coins.Value(), int64_t(delta), ProfileLimits::MinCoins,
                                  ProfileLimits::MaxCoins);
    _onGameProfileChanged.Fire();
}

bool GameProfileController::TrySpendCoins(int32_t amount) {
    auto& coins = GetGameProfile().Coins;
    // A balance equal to the amount is enough: 50 coins can pay 50 and leave 0. A refusal changes
    // nothing.
    if (coins.Value() < int64_t(amount)) {
        return false;
    }
    coins = coins.Value() - int64_t(amount);
    return true;
}

void GameProfileController::AddPercentToNextSkin(int32_t value) {
    GameProfile& p = GetGameProfile();
    // The last skin gains no percentage: with 5 skins, level 3 still collects and level 4 does
    // not. The size is made signed before the subtraction, so an empty list gives -1 rather than a
    // huge number.
    if (p.CurrentSkinLevel.Value() < int32_t(_skinsConfig.Skins.size()) - 1) {
        p.PercentToNextSkin =
            Engine::SaturatingAdd(p.PercentToNextSkin.Value(), value, 0, ProfileLimits::MaxPercentToNextSkin);
    }
}

bool ApplySkinAdvance(GameProfile& profile, int skinCount) {
    const int32_t percent = profile.PercentToNextSkin.Value();
    if (percent < 100 || profile.CurrentSkinLevel.Value() >= skinCount - 1) {
        return false;
    }
    profile.CurrentSkinLevel = profile.CurrentSkinLevel.Value() + 1;
    profile.IsCurrentSkinAdvanced = false;
    // Only the remainder is kept, so 250 percent yields one skin and 50 percent, not two skins. It
    // is written last, when the level and flag are already up to date for anyone watching the
    // percentage.
    profile.PercentToNextSkin = percent % 100;
    return true;
}

} // namespace Game::Profiles
