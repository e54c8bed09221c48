// A wall of the walls finish with the multiplier it pays written on it. The hero running into
// its trigger breaks it once: the whole wall gives way to the broken one, whose stones fly apart
// from the hero and shrink away, and the controller hears of it through OnWallBroken.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/wallsfinish/IFinishWall.h"

#include <memory>
#include <vector>

namespace Engine {
class Collider;
class Random;
} // namespace Engine
namespace Game::Configs {
struct FinishesConfig;
}

namespace Game::WallsFinish {

// Sits on the object of the wall's trigger collider.
class FinishWall final : public Engine::Component, public Engine::IInjectable, public IFinishWall {
public:
    // The explosion's reach and lift and where it comes from relative to the hero, fixed by the
    // look of the debris.
    static constexpr float kExplosionRadius = 9.f;
    static constexpr float kUpwardsModifier = 1.f;
    static constexpr float kExplosionBackOffset = 2.f;
    // Each stone's force and the explosion point are jittered by up to this much.
    static constexpr float kJitter = 10.f;
    static constexpr float kVanishedScale = 0.1f;

    template <class V> void Visit(V& v) {
        v("_visibleWall", _visibleWall);
        v("_destroyableWall", _destroyableWall);
        v("_valueText", _valueText);
        v("_stones", _stones);
        v("_effects", _effects);
    }

    void Inject(Engine::Scope& scope) override;
    void Construct(const Configs::FinishesConfig& finishesConfig) { _finishesConfig = &finishesConfig; }

    Engine::Signal<int>& OnWallBroken() override { return _onWallBroken; }
    int Order() const override { return _order; }
    void SetOrder(int order) override { _order = order; }
    void SetValue(float value) override;

    bool IsBroken() const { return _broken; }
    void OnTriggerEnter(Engine::Collider& other) override;

protected:
    void Awake() override;

private:
    void Break(Engine::Vec3 heroPosition);
    void Explode(Engine::Vec3 heroPosition);
    Engine::Random& Draws();

    Engine::ObjectRef _visibleWall;
    Engine::ObjectRef _destroyableWall;
    Engine::ObjectRef _valueText;            // object with the TextLabel
    std::vector<Engine::ObjectRef> _stones;  // objects with rigid bodies
    std::vector<Engine::ObjectRef> _effects; // objects with ParticleFX
    const Configs::FinishesConfig* _finishesConfig = nullptr;
    Engine::Collider* _collider = nullptr;
    Engine::Signal<int> _onWallBroken;
    int _order = 0;
    bool _broken = false;
    std::unique_ptr<Engine::Random> _ownDraws; // where the run shares no generator
};

} // namespace Game::WallsFinish
