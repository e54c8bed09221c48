// A multiplier plate of the devolution finish: the hero running onto it pays the plate's
// multiplier (through the finish) and loses all its experience plus one point, which sends it
// back one evolution stage. Any collider of the hero counts, tagged or not, since the plate asks
// for the hero's facade itself.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/devolution/IDevolutionElement.h"

namespace Game::Devolution {

// Sits on the object of the plate's trigger collider.
class DevolutionElement final : public Engine::Component, public IDevolutionElement {
public:
    template <class V> void Visit(V& v) { v("_valueText", _valueText); }

    int Order() const override { return _order; }
    void SetOrder(int order) override { _order = order; }
    // The label becomes "{value} X".
    void SetValue(float value) override;
    Engine::Signal<int>& OnMultiplierTrigger() override { return _onMultiplierTrigger; }

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::ObjectRef _valueText; // object with the TextLabel
    Engine::Signal<int> _onMultiplierTrigger;
    int _order = 0;
};

} // namespace Game::Devolution
