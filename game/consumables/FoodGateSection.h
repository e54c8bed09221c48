// A panel of a food gate: it stands for a number of foods (possibly none or a negative number)
// and pays that many times its per-food experience and rage once, when the hero runs through.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/effects/IEffectSpawners.h"
#include "game/gameplay/ITrackObjectHint.h"

#include <string>

namespace Game::Consumables {

class FoodGateSection final : public Engine::Component,
                              public Engine::IInjectable,
                              public Gameplay::ITrackObjectHint {
public:
    void Inject(Engine::Scope& scope) override;
    void Construct(Effects::ISelectionGateEffectSpawner* spawner) { _effectSpawner = spawner; }

    template <class V> void Visit(V& v) {
        v("_health", _health);
        v("_rage", _rage);
        v("_foodCount", _foodCount);
        v("_neededIcon", _neededIcon);
        v("_foodText", _foodText);
        v("_icon", _icon);
    }

    // "+3", "0", "-2": what the panel's text shows for a count.
    static std::string CountText(int foodCount);

    void OnTriggerEnter(Engine::Collider& other) override;

    Engine::Vec3 HintPosition() const override;
    float HintHalfWidth() const override;
    float HintValue(const Hero::IHeroFacade&) const override;
    bool HintActive() const override;

protected:
    void Start() override;

private:
    int _health = 0;
    int _rage = 0;
    int _foodCount = 0;
    std::string _neededIcon;     // material of the food icon
    Engine::ObjectRef _foodText; // object with a TextLabel
    Engine::ObjectRef _icon;     // object with a MeshRenderer
    Effects::ISelectionGateEffectSpawner* _effectSpawner = nullptr;
};

} // namespace Game::Consumables
