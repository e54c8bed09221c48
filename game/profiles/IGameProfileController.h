// The operations that change the profile, and the one shared profile itself.
#pragma once

#include "engine/core/Signal.h"
#include "game/profiles/GameProfile.h"

namespace Game::Profiles {

class IGameProfileController {
public:
    virtual ~IGameProfileController() = default;
    virtual GameProfile& GetGameProfile() = 0;
    // Fired when the profile is set at start-up, by IncrementLevel and by AddCoins.
    virtual Engine::Signal<>& OnGameProfileChanged() = 0;
    virtual void IncrementLevel() = 0;
    virtual void AddCoins(int32_t delta) = 0;
    virtual bool TrySpendCoins(int32_t amount) = 0;
    virtual void AddPercentToNextSkin(int32_t value) = 0;
};

} // namespace Game::Profiles
