// The developer speed display of the heads-up display: a slider and its value with two
// decimals. Not one of the HUD's registered elements, so screen changes never show or hide it.
#pragma once

#include "engine/core/ObservableValue.h"
#include "engine/core/Subscription.h"
#include "engine/scene/ObjectRef.h"
#include "game/ui/hud/HudElementBase.h"

#include <string>

namespace Game::Ui {

class IHudTestSpeedElement {
public:
    virtual ~IHudTestSpeedElement() = default;
    virtual Engine::ObservableValue<float>& Speed() = 0;
    // Moves the slider (which updates the text and Speed).
    virtual void SetValue(float value) = 0;
};

class HudTestSpeedElement final : public HudElementBase, public IHudTestSpeedElement {
public:
    EHudElement Type() const override { return EHudElement::TestSpeed; }
    Engine::ObservableValue<float>& Speed() override { return _speed; }
    void SetValue(float value) override;
    // "N2": two decimals, thousands grouped.
    static std::string FormatSpeed(float value);
    std::string ValueText() const;

    template <class V> void Visit(V& v) {
        v("_valueText", _valueText, {.required = true});
        v("_slider", _slider, {.required = true});
    }

protected:
    void Awake() override;
    void OnDestroy() override { _lifetimeDisposables.Clear(); }

private:
    void Show(float value);

    Engine::ObjectRef _valueText, _slider;
    Engine::ObservableValue<float> _speed{0.f};
    Engine::SubscriptionBag _lifetimeDisposables;
};

} // namespace Game::Ui
