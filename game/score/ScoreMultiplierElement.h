// A multiplier field on the boss's landing plane: the thrown boss crossing it (recognised by its
// "Boss" tag) raises the level's score multiplier to the field's value. Anything else that
// lands there, the hero included, is ignored.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "game/score/IScoreMultiplierElement.h"

namespace Game::Score {

// Sits on the object of the element's trigger collider.
class ScoreMultiplierElement final : public Engine::Component, public IScoreMultiplierElement {
public:
    template <class V> void Visit(V& v) { v("_valueText", _valueText); }

    Engine::Signal<int>& OnBossTrigger() override { return _onBossTrigger; }
    Engine::Signal<>& BossPositionChanged() override { return _bossPositionChanged; }
    int Order() const override { return _order; }
    void SetOrder(int order) override { _order = order; }
    // The label becomes "{value} X".
    void SetValue(float value) override;

    void OnTriggerEnter(Engine::Collider& other) override;

private:
    Engine::ObjectRef _valueText; // object with the TextLabel
    Engine::Signal<int> _onBossTrigger;
    Engine::Signal<> _bossPositionChanged;
    int _order = 0;
};

} // namespace Game::Score
