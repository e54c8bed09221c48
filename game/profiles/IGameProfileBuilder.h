// Fluent construction of the profile at start-up: new or loaded, then completed.
#pragma once

#include "game/profiles/GameProfile.h"

#include <memory>

namespace Game::Profiles {

class IGameProfileBuilder {
public:
    virtual ~IGameProfileBuilder() = default;
    virtual IGameProfileBuilder& NewProfile() = 0;
    virtual IGameProfileBuilder& SetProfile(std::unique_ptr<GameProfile> profile) = 0;
    virtual IGameProfileBuilder& AddMissing() = 0;
    // Hands out the profile under construction and forgets it.
    virtual std::unique_ptr<GameProfile> GetProfile() = 0;
};

} // namespace Game::Profiles
