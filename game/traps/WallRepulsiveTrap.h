// A wall that throws the hero back and stuns it; a raging hero smashes a destroyable one.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/configs/TrapsConfig.h"
#include "game/effects/IEffectSpawners.h"
#include "game/gameplay/ITrackObjectHint.h"

namespace Game::Traps {

// Declares a wall that reacts to collisions with the hero and reports its position, width and
// worth as a track object hint. The destroyable flag comes in through Visit and the config and
// spawner through Inject or Construct. The wall keeps plain pointers to both and owns neither, so
// they must outlive its use of them.
class WallRepulsiveTrap final : public Engine::Component,
                                public Engine::IInjectable,
                                public Gameplay::ITrackObjectHint {
public:
    void Inject(Engine::Scope& scope) override;
    void Construct(const Configs::TrapsConfig& trapsConfig,
                   Effects::ISlowDownTrapDestroyEffectSpawner* destroyEffectSpawner);

    template <class V> void Visit(V& v) { v("_destroyable", _destroyable); }

    void OnCollisionEnter(const Engine::Collision& collision) override;

    Engine::Vec3 HintPosition() const override;
    float HintHalfWidth() const override;
    float HintValue(const Hero::IHeroFacade& hero) const override;
    bool HintActive() const override { return Object().ActiveInHierarchy(); }

private:
    // Off by default, so a wall stops raging heroes too unless its data says otherwise.
    bool _destroyable = false;
    const Configs::TrapsConfig* _trapsConfig = nullptr;
    Effects::ISlowDownTrapDestroyEffectSpawner* _destroyEffectSpawner = nullptr;
};

} // namespace Game::Traps
