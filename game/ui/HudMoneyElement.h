// The heads-up display's coin counter: shows the balance, counts up on additions, and behind a
// designer flag opens the advertising mediation's test panel after ten quick presses.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/ui/hud/HudElementBase.h"

#include <cstdint>

namespace Game::Ads {
class IMediationSdk;
}

namespace Game::Ui {

class IMoneyHudElement {
public:
    virtual ~IMoneyHudElement() = default;
    virtual void SetValue(int64_t amount) = 0;
    virtual void AddValue(int value) = 0;
};

// The configuration installer names this element to limit the mediation-debugger flag to it.
class HudMoneyElement final : public Ui::HudElementBase, public IMoneyHudElement, public Engine::IInjectable {
public:
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    EHudElement Type() const override { return EHudElement::Money; }
    void SetValue(int64_t amount) override;
    void AddValue(int value) override;
    int64_t LastSetValue() const { return _lastSetValue; }
    void Inject(Engine::Scope& scope) override;
    void Press();

    template <class V> void Visit(V& v) {
        v("_valueText", _valueText, {.required = true});
        v("_background", _background);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void Write(int64_t amount);

    Engine::ObjectRef _valueText;
    Engine::ObjectRef _background; // its button takes the hidden presses
    bool _mediationDebugger = false;
    Ads::IMediationSdk* _sdk = nullptr;
    Ui::HiddenTapSequence _taps{10};
    Engine::Tween _addCoinTween;
    int64_t _lastSetValue = 0;
    Engine::Subscription _click;
};

} // namespace Game::Ui
