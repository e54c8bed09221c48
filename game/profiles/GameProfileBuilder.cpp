// Start values of a profile: skin level 1 and the first evolution level's percentage.
#include "game/profiles/GameProfileBuilder.h"

#include "engine/core/Error.h"

namespace Game::Profiles {

IGameProfileBuilder& GameProfileBuilder::NewProfile() {
    _profile = std::make_unique<GameProfile>();
    return *this;
}

IGameProfileBuilder& GameProfileBuilder::SetProfile(std::unique_ptr<GameProfile> profile) {
    _profile = std::move(profile);
    return *this;
}

IGameProfileBuilder& GameProfileBuilder::AddMissing() {
    HATCHLING_ASSERT(_profile, "AddMissing without a profile");
    // The two box-bonus members always exist in memory; a file stored before them reads them
    // as 0, which is what completing them means.
    GameProfile& p = *_profile;
    if (p.CurrentSkinLevel.Value() != 0) {
        return *this;
    }
    p.CurrentSkinLevel = 1;
    if (p.PercentToNextSkin.Value() != 0) {
        return *this;
    }
    if (_upgradesConfig.EvolutionUpgrades.empty()) {
        throw Engine::Error(
            "UpgradesConfig.EvolutionUpgrades is empty: the profile's start values need its first entry");
    }
    p.PercentToNextSkin = _upgradesConfig.EvolutionUpgrades[0].Value;
    return *this;
}

std::unique_ptr<GameProfile> GameProfileBuilder::GetProfile() {
    return std::move(_profile);
}

} // namespace Game::Profiles
