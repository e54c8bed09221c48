// The skin records of a level's chain, and the advance of the player's skin progress when the
// percentage towards the next skin is full.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/configs/SkinsConfig.h"
#include "game/gameplay/ISkinController.h"
#include "game/profiles/GameProfile.h"

namespace Game::Gameplay {

class SkinController final : public ISkinController,
                             public Engine::IInitializable,
                             public Engine::IDisposable {
public:
    SkinController(const Configs::SkinsConfig& skinsConfig, Profiles::GameProfile& gameProfile)
        : _skinsConfig(skinsConfig), _gameProfile(gameProfile) {}

    std::vector<Configs::SkinData> GetLevelSkins(int start) const override;
    Configs::SkinData GetLastSkin() const override;

    void Initialize() override;
    void Dispose() override { _lifetimeDisposables.Clear(); }

    // Nothing fires it; kept for listeners written against it.
    Engine::Signal<> Evolved;

private:
    const Configs::SkinsConfig& _skinsConfig;
    Profiles::GameProfile& _gameProfile;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Gameplay
