// The stored form of the player's profile: every member in its order, observable members by
// their values. Members that older files lack stay absent (the two box bonuses) or keep the
// start value, so a file written before a member existed still loads.
#pragma once

#include "engine/core/Fields.h"
#include "game/profiles/GameProfile.h"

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

    // The ranges are what the game can produce; anything else is a damaged file. Coins may be
    // negative: a negative reward is allowed to take the balance below zero.
    template <class V> void Visit(V& v) {
        v("HasUserConsent", HasUserConsent);
        v("LevelNumber", LevelNumber, {.min = 1});
        v("Coins", Coins);
        v("HeroDamageLevel", HeroDamageLevel, {.min = 0});
        v("HeroRageDurationLevel", HeroRageDurationLevel, {.min = 0});
        v("CurrentSkinLevel", CurrentSkinLevel, {.min = 0});
        v("PercentToNextSkin", PercentToNextSkin, {.min = 0});
        v("IsCurrentSkinAdvanced", IsCurrentSkinAdvanced);
        v("LevelsPlayed", LevelsPlayed, {.min = 0});
        v("DamageBoxBonus", DamageBoxBonus, {.min = 0});
        v("EvolutionBoxBonus", EvolutionBoxBonus, {.min = 0});
        v("LastDamageBoxBonus", LastDamageBoxBonus, {.min = 0});
        v("LastEvolutionBoxBonus", LastEvolutionBoxBonus, {.min = 0});
    }

    static GameProfileRecord From(const Profiles::GameProfile& profile) {
        GameProfileRecord r;
        r.HasUserConsent = profile.HasUserConsent;
        r.LevelNumber = profile.LevelNumber;
        r.Coins = profile.Coins.Value();
        r.HeroDamageLevel = profile.HeroDamageLevel.Value();
        r.HeroRageDurationLevel = profile.HeroRageDurationLevel.Value();
        r.CurrentSkinLevel = profile.CurrentSkinLevel.Value();
        r.PercentToNextSkin = profile.PercentToNextSkin.Value();
        r.IsCurrentSkinAdvanced = profile.IsCurrentSkinAdvanced;
        r.LevelsPlayed = profile.LevelsPlayed;
        r.DamageBoxBonus = profile.DamageBoxBonus.Value();
        r.EvolutionBoxBonus = profile.EvolutionBoxBonus.Value();
        r.LastDamageBoxBonus = profile.LastDamageBoxBonus;
        r.LastEvolutionBoxBonus = profile.LastEvolutionBoxBonus;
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
