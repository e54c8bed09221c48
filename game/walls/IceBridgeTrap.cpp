// Any object with a hero facade counts here, tagged or not. A new entry after an exit starts
// the collapse again from wherever the cells are.
#include "game/walls/IceBridgeTrap.h"

#include "engine/di/Scope.h"
#include "engine/scene/Transform.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "game/trackobjects/TrackContact.h"

namespace Game::Walls {

void IceBridgeTrap::Inject(Engine::Scope& scope) {
    if (auto* config = scope.TryResolve<Configs::TrapsConfig>()) {
        Construct(*config);
    }
}

void IceBridgeTrap::Awake() {
    _random.SetSeed(_seed);
}

void IceBridgeTrap::OnCollisionEnter(const Engine::Collision& collision) {
    Hero::IHeroFacade* hero = TrackObjects::AnyFacade(collision);
    if (!hero || _entered) {
        return;
    }
    _entered = true;
    hero->SwitchIceBridgeWalkEffect(true);
    if (_bridgeBase) {
        _bridgeBase.Get()->SetActive(false);
    }
    if (_brokenBridge) {
        _brokenBridge.Get()->SetActive(true);
    }
    auto* timers = GetServices().Find<Engine::Timers>();
    if (!timers) {
        return;
    }
    _collapse = timers->Start(Engine::Routine()
                                  .Do([this] { Scatter(_bridgeCells1); })
                                  .Wait(kRowDelay)
                                  .Do([this] { Scatter(_bridgeCells2); })
                                  .Wait(kRowDelay)
                                  .Do([this] { Scatter(_bridgeCells3); }));
}

void IceBridgeTrap::OnCollisionExit(const Engine::Collision& collision) {
    Hero::IHeroFacade* hero = TrackObjects::AnyFacade(collision);
    if (!hero || !_entered) {
        return;
    }
    _entered = false;
    hero->SwitchIceBridgeWalkEffect(false);
}

void IceBridgeTrap::Scatter(std::vector<Engine::ObjectRef>& row) {
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!tweens || !_trapsConfig) {
        return;
    }
    const float bias = _trapsConfig->IceCellsPositionBias;
    const float degrees = _trapsConfig->IceCellsRotationDegree;
    const float duration = _trapsConfig->BreakDuration;
    for (Engine::ObjectRef& ref : row) {
        if (!ref) {
            continue;
        }
        Engine::Transform& cell = ref.Get()->GetTransform();
        const float r = _random.Range(-bias, bias);
        const Engine::Vec3 p = cell.Position();
        tweens->Move(cell, {p.x, p.y + r, p.z}, duration).SetEase(Engine::EEase::Linear).SetLink(*ref.Get());
        // A full turn about x and a half one about z, the z turn leaning the way the cell moved,
        // so neighbouring cells tilt apart rather than all alike.
        const Engine::Vec3 turn{degrees, 0.f, r >= 0.f ? 0.5f * degrees : -0.5f * degrees};
        tweens->Rotate(cell, turn, duration, Engine::ERotateMode::LocalAxisAdd)
            .SetEase(Engine::EEase::Linear)
            .SetLink(*ref.Get());
    }
}

void IceBridgeTrap::OnDestroy() {
    _collapse = {};
}

} // namespace Game::Walls
