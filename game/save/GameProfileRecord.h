// The stored form of the player's profile: every member in its order, observable members by
// their values. Members that older files lack stay absent (the two box bonuses) or keep the
// start value, so a file written before a member existed still loads.
#pragma once

#include "engine/core/Fields.h"
#include "game/profiles/GameProfile.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>

namespace Game::Save {

struct GameProfileRecord {
    bool HasUserConsent = false;
    int32_t LevelNumber = 1;
    int64_t Coins = 0;
    int32_t HeroDamageLevel = 0;
    int32_t HeroRageDurationLevel = 0;
    int32_t CurrentSkinLevel = 0;
    int32_t PercentToNextSkin = 0;
    bool IsCurrentSkinAdvanced = false;
    int32_t LevelsPlayed = 0;
    std::optional<int32_t> DamageBoxBonus;
    std::optional<int32_t> EvolutionBoxBonus;
    int32_t LastDamageBoxBonus = 0;
    int32_t LastEvolutionBoxBonus = 0;

    // The ranges are what the game can produce (ProfileLimits); anything else is a damaged
    // file. Coins may be negative: a negative reward is allowed to take the balance below zero.
    template <class V> void Visit(V& v) {
        using L = Profiles::ProfileLimits;
        v("HasUserConsent", HasUserConsent);
        v("LevelNumber", LevelNumber, {.min = 1, .max = L::MaxLevelNumber});
        v("Coins", Coins, {.min = double(L::MinCoins), .max = double(L::MaxCoins)});
        v("HeroDamageLevel", HeroDamageLevel, {.min = 0, .max = L::MaxUpgradeLevel});
        v("HeroRageDurationLevel", HeroRageDurationLevel, {.min = 0, .max = L::MaxUpgradeLevel});
        v("CurrentSkinLevel", CurrentSkinLevel, {.min = 0, .max = L::MaxSkinLevel});
        v("PercentToNextSkin", PercentToNextSkin, {.min = 0, .max = L::MaxPercentToNextSkin});
        v("IsCurrentSkinAdvanced", IsCurrentSkinAdvanced);
        v("LevelsPlayed", LevelsPlayed, {.min = 0, .max = L::MaxLevelsPlayed});
        v("DamageBoxBonus", DamageBoxBonus, {.min = 0, .max = L::MaxBoxBonus});
        v("EvolutionBoxBonus", EvolutionBoxBonus, {.min = 0, .max = L::MaxBoxBonus});
        v("LastDamageBoxBonus", LastDamageBoxBonus, {.min = 0, .max = L::MaxBoxBonus});
        v("LastEvolutionBoxBonus", LastEvolutionBoxBonus, {.min = 0, .max = L::MaxBoxBonus});
    }

    // Values are held within the ranges Visit accepts, so what is written can be read again
    // even if some path forgot to saturate.
    static GameProfileRecord From(const Profiles::GameProfile& profile) {
        using L = Profiles::ProfileLimits;
        GameProfileRecord r;
        r.HasUserConsent = profile.HasUserConsent;
        r.LevelNumber = std::clamp(profile.LevelNumber, 1, L::MaxLevelNumber);
        r.Coins = std::clamp(profile.Coins.Value(), L::MinCoins, L::MaxCoins);
        r.HeroDamageLevel = std::clamp(profile.HeroDamageLevel.Value(), 0, L::MaxUpgradeLevel);
        r.HeroRageDurationLevel = std::clamp(profile.HeroRageDurationLevel.Value(), 0, L::MaxUpgradeLevel);
        r.CurrentSkinLevel = std::clamp(profile.CurrentSkinLevel.Value(), 0, L::MaxSkinLevel);
        r.PercentToNextSkin = std::clamp(profile.PercentToNextSkin.Value(), 0, L::MaxPercentToNextSkin);
        r.IsCurrentSkinAdvanced = profile.IsCurrentSkinAdvanced;
        r.LevelsPlayed = std::clamp(profile.LevelsPlayed, 0, L::MaxLevelsPlayed);
        r.DamageBoxBonus = std::clamp(profile.DamageBoxBonus.Value(), 0, L::MaxBoxBonus);
        r.EvolutionBoxBonus = std::clamp(profile.EvolutionBoxBonus.Value(), 0, L::MaxBoxBonus);
        r.LastDamageBoxBonus = std::clamp(profile.LastDamageBoxBonus, 0, L::MaxBoxBonus);
        r.LastEvolutionBoxBonus = std::clamp(profile.LastEvolutionBoxBonus, 0, L::MaxBoxBonus);
        return r;
    }

    // Absent box bonuses become 0, which is what completing an old profile means.
    std::unique_ptr<Profiles::GameProfile> ToProfile() const {
        auto p = std::make_unique<Profiles::GameProfile>();
        ApplyTo(*p);
        return p;
    }

    // Writes every member into a profile that is already shared (its observers see the changes).
    void ApplyTo(Profiles::GameProfile& p) const {
        p.HasUserConsent = HasUserConsent;
        p.LevelNumber = LevelNumber;
        p.Coins = Coins;
        p.HeroDamageLevel = HeroDamageLevel;
        p.HeroRageDurationLevel = HeroRageDurationLevel;
        p.CurrentSkinLevel = CurrentSkinLevel;
        p.PercentToNextSkin = PercentToNextSkin;
        p.IsCurrentSkinAdvanced = IsCurrentSkinAdvanced;
        p.LevelsPlayed = LevelsPlayed;
        p.DamageBoxBonus = DamageBoxBonus.value_or(0);
        p.EvolutionBoxBonus = EvolutionBoxBonus.value_or(0);
        p.LastDamageBoxBonus = LastDamageBoxBonus;
        p.LastEvolutionBoxBonus = LastEvolutionBoxBonus;
    }
};

} // namespace Game::Save
