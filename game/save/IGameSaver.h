// Reading and writing the one stored profile.
#pragma once

#include "game/profiles/GameProfile.h"

#include <memory>

namespace Game::Save {

class IGameSaver {
public:
    virtual ~IGameSaver() = default;
    // The stored profile, or nothing (missing or unreadable file). Never throws.
    virtual std::unique_ptr<Profiles::GameProfile> Load() = 0;
    virtual void Save(const Profiles::GameProfile& profile) = 0;
};

} // namespace Game::Save
