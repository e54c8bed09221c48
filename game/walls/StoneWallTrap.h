// A stone wall across the track that the hero smashes through at a cost, rage or not: the
// stones fly apart from where it hit and shrink away.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "game/configs/TrapsConfig.h"
#include "game/gameplay/ITrackObjectHint.h"

#include <vector>

namespace Game::Walls {

// Sits on the object of the wall's blocking collider, where its contacts arrive.
class StoneWallTrap final : public Engine::Component,
                            public Engine::IInjectable,
                            public Gameplay::ITrackObjectHint {
public:
    void Inject(Engine::Scope& scope) override;
    void Construct(const Configs::TrapsConfig& trapsConfig) { _trapsConfig = &trapsConfig; }

    template <class V> void Visit(V& v) {
        v("_brokenWall", _brokenWall);
        v("_startWall", _startWall);
        v("_collider", _collider);
        v("_stones", _stones);
        v("_effects", _effects);
    }

    bool IsSmashed() const { return _smashed; }

    void OnCollisionEnter(const Engine::Collision& collision) override;

    Engine::Vec3 HintPosition() const override { return GetTransform().Position(); }
    float HintHalfWidth() const override { return 6.f; }
    float HintValue(const Hero::IHeroFacade& hero) const override;
    bool HintActive() const override { return !_smashed && Object().ActiveInHierarchy(); }

private:
    // The explosion's reach and lift, fixed by the look of the debris.
    static constexpr float kExplosionRadius = 9.f;
    static constexpr float kUpwardsModifier = 1.f;
    static constexpr float kExplosionBackOffset = 2.f;

    Engine::ObjectRef _brokenWall;
    Engine::ObjectRef _startWall;
    Engine::ObjectRef _collider;             // object with the blocking collider
    std::vector<Engine::ObjectRef> _stones;  // objects with rigid bodies
    std::vector<Engine::ObjectRef> _effects; // objects with ParticleFX
    const Configs::TrapsConfig* _trapsConfig = nullptr;
    bool _smashed = false;
};

} // namespace Game::Walls
