// A bridge of ice that crumbles under the hero: its whole look gives way to a broken one and
// three rows of cells scatter one after another, half a second apart.
#pragma once

#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "game/configs/TrapsConfig.h"
#include "game/gameplay/ITrackObjectHint.h"

#include <cstdint>
#include <vector>

namespace Game::Walls {

class IceBridgeTrap final : public Engine::Component,
                            public Engine::IInjectable,
                            public Gameplay::ITrackObjectHint {
public:
    void Inject(Engine::Scope& scope) override;
    void Construct(const Configs::TrapsConfig& trapsConfig) { _trapsConfig = &trapsConfig; }

    template <class V> void Visit(V& v) {
        v("_bridgeCells1", _bridgeCells1);
        v("_bridgeCells2", _bridgeCells2);
        v("_bridgeCells3", _bridgeCells3);
        v("_brokenBridge", _brokenBridge);
        v("_bridgeBase", _bridgeBase);
        v("_seed", _seed); // of the cells' scatter, so a run can be repeated
    }

    bool Entered() const { return _entered; }

    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

    Engine::Vec3 HintPosition() const override { return GetTransform().Position(); }
    float HintHalfWidth() const override { return 6.f; }
    float HintValue(const Hero::IHeroFacade&) const override { return 0.f; } // only looks dangerous
    bool HintActive() const override { return Object().ActiveInHierarchy(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Scatter(std::vector<Engine::ObjectRef>& row);

    static constexpr float kRowDelay = 0.5f;

    std::vector<Engine::ObjectRef> _bridgeCells1;
    std::vector<Engine::ObjectRef> _bridgeCells2;
    std::vector<Engine::ObjectRef> _bridgeCells3;
    Engine::ObjectRef _brokenBridge;
    Engine::ObjectRef _bridgeBase;
    uint64_t _seed = 1;
    const Configs::TrapsConfig* _trapsConfig = nullptr;
    bool _entered = false;
    Engine::Random _random;
    Engine::Subscription _collapse;
};

} // namespace Game::Walls
