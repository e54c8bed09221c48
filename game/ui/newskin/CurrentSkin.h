// The record of the creature the profile is on now, as both new-creature screens show it.
#pragma once

#include "game/configs/SkinsConfig.h"
#include "game/profiles/GameProfile.h"
#include "game/profiles/IGameProfileController.h"

namespace Game::Ui {

// Null past the end of the list (a profile from a longer list than this version's).
inline const Configs::SkinData* CurrentSkin(Profiles::IGameProfileController& profiles,
                                            const Configs::SkinsConfig& skins) {
    const int level = profiles.GetGameProfile().CurrentSkinLevel.Value();
    return level >= 0 && level < int(skins.Skins.size()) ? &skins.Skins[size_t(level)] : nullptr;
}

} // namespace Game::Ui
