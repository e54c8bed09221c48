// Makes the hero bounce and sparkle when an upgrade is bought or a box bonus arrives.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "game/hero/IHeroView.h"
#include "game/profiles/GameProfile.h"

namespace Game::Hero {

class HeroEffectController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    HeroEffectController(Profiles::GameProfile& gameProfile, IHeroView& heroView)
        : _gameProfile(gameProfile), _heroView(heroView) {}

    void Initialize() override;
    void Dispose() override { _lifetimeDisposables.Clear(); }

private:
    Profiles::GameProfile& _gameProfile;
    IHeroView& _heroView;
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Hero
