// One live tuning slider of the developer menu: the value beside it with a fixed number of
// decimals, and a signal on every change the developer makes.
#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace Game::Dev {

class DevParameterView final : public Engine::Component {
public:
    static constexpr int MaxFractionDigits = 6;

    Engine::Signal<float> OnValueChanged;

    // Moves the slider (and its text) without telling the listeners.
    void SetValueWithoutNotify(float value);
    float Value() const;
    // Scene files link the parts by object id; code links them directly.
    void SetParts(Engine::GameObject* slider, Engine::GameObject* valueText) {
        _slider.object = slider;
        _valueText.object = valueText;
    }
    void SetFractionDigits(int digits) { _fractionDigits = digits; }
    // "F{digits}": the value with _fractionDigits decimals.
    std::string FormatValue(float value) const;

    template <class V> void Visit(V& v) {
        v("_fractionDigits", _fractionDigits, {.min = 0, .max = MaxFractionDigits});
        v("_slider", _slider, {.required = true});
        v("_valueText", _valueText);
    }

protected:
    void OnEnable() override;
    void OnDisable() override { _lifetimeDisposables.Clear(); }

private:
    void ShowValue(float value);

    int _fractionDigits = 2;
    Engine::ObjectRef _slider, _valueText;
    Engine::SubscriptionBag _lifetimeDisposables;
    bool _silent = false;
};

} // namespace Game::Dev
