// A raised bridge over water that the right-coloured button lowers: running against its banks
// (the colleder parts) before it is down loses the level.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "game/buttontraps/IPointerButton.h"
#include "game/configs/TrapsConfig.h"
#include "game/consumables/CollederPart.h"
#include "game/gameplay/ITrackObjectHint.h"

#include <vector>

namespace Game::Core {
class LevelEvents;
}

namespace Game::ButtonTraps {

class BridgeTrap final : public Engine::Component,
                         public Engine::IInjectable,
                         public Gameplay::ITrackObjectHint {
public:
    // Buttons and colleder parts come from the button trap's own scope.
    void Inject(Engine::Scope& scope) override;
    void Construct(Core::LevelEvents& levelEvents, const Configs::TrapsConfig& trapsConfig,
                   std::vector<IPointerButton*> buttons,
                   std::vector<Consumables::ICollederPart*> collederParts);

    template <class V> void Visit(V& v) {
        v("_bridgeParts", _bridgeParts);
        v("_bridgePartsRenderer", _bridgePartsRenderer);
    }

    bool IsLowered() const { return _isActive; }

    Engine::Vec3 HintPosition() const override { return GetTransform().Position(); }
    float HintHalfWidth() const override { return 2.f; }
    // Harmless once lowered; deadly until then (the button decides).
    float HintValue(const Hero::IHeroFacade&) const override { return _isActive ? 0.f : -100.f; }
    bool HintActive() const override { return !_isActive && Object().ActiveInHierarchy(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Lower();

    std::vector<Engine::ObjectRef> _bridgeParts;
    std::vector<Engine::ObjectRef> _bridgePartsRenderer; // objects with MeshRenderers
    Core::LevelEvents* _levelEvents = nullptr;
    const Configs::TrapsConfig* _trapsConfig = nullptr;
    std::vector<IPointerButton*> _buttons;
    std::vector<Consumables::ICollederPart*> _collederParts;
    bool _isActive = false;
    bool _levelLost = false; // the banks end the level once, however often they are hit
    Engine::SubscriptionBag _subscriptions;
};

} // namespace Game::ButtonTraps
