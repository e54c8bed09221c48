// A coloured floor button with a bobbing arrow over it (only over the one that opens the way):
// stepping on it costs a little, presses the cap down and tells the trap, once.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/buttontraps/IPointerButton.h"
#include "game/configs/TrapsConfig.h"
#include "game/gameplay/ITrackObjectHint.h"

namespace Game::ButtonTraps {

// A one-shot floor button that is a scene component, the IPointerButton its trap listens to, and a
// hint for whatever weighs up the objects on the track. Visit exposes the authored fields, Start
// applies them to the visuals, and the first hero contact moves the button into its pressed state
// for good. From then on it ignores contacts and reports its hint as inactive.
class PointerButton final : public Engine::Component,
                            public IPointerButton,
                            public Engine::IInjectable,
                            public Gameplay::ITrackObjectHint {
public:
    void Inject(Engine::Scope& scope) override;
    // Only the address is kept, so the config must outlive the button.
    void Construct(const Configs::TrapsConfig& trapsConfig) { _trapsConfig = &trapsConfig; }

    template <class V> void Visit(V& v) {
        v("_color", _color);
        v("_isActive", _isActive);
        v("_pointer", _pointer);
        v("_pointerRenderer", _pointerRenderer);
        v("_pointerUpAnimationHeight", _pointerUpAnimationHeight);
        // The minimum stays above zero because this tween loops endlessly and each loop needs a
        // length; the press below runs once and may take 0.
        v("_pointerUpAnimationDuration", _pointerUpAnimationDuration, {.min = 0.01});
        v("_button", _button);
        v("_buttonRenderer", _buttonRenderer);
        v("_buttonPressAnimationDepth", _buttonPressAnimationDepth);
        v("_buttonPressAnimationDuration", _buttonPressAnimationDuration, {.min = 0});
    }

    const Engine::Signal<bool>& OnButtonPress() const override { return _onButtonPress; }
    EColor Color() const override { return _color; }
    // Filled in by Start, so a caller that asks earlier gets the empty string even for a
    // configured colour.
    const std::string& Material() const override { return _material; }
    bool IsAcitve() const override { return _isActive; }
    bool IsActivated() const { return _isActivated; }

    void OnTriggerEnter(Engine::Collider& other) override;

    Engine::Vec3 HintPosition() const override;
    float HintHalfWidth() const override;
    float HintValue(const Hero::IHeroFacade& hero) const override;
    bool HintActive() const override { return !_isActivated && Object().ActiveInHierarchy(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StartPointerAnimation();

    EColor _color = EColor::Red;
    bool _isActive = false;
    Engine::ObjectRef _pointer;
    Engine::ObjectRef _pointerRenderer; // object with a MeshRenderer
    float _pointerUpAnimationHeight = 0.5f;
    float _pointerUpAnimationDuration = 0.6f;
    Engine::ObjectRef _button;
    Engine::ObjectRef _buttonRenderer; // object with a MeshRenderer
    float _buttonPressAnimationDepth = 0.15f;
    float _buttonPressAnimationDuration = 0.15f;
    const Configs::TrapsConfig* _trapsConfig = nullptr;
    // Goes from false to true once and is not reset; it guards the charge, the press and the hint.
    bool _isActivated = false;
    std::string _material;
    // Both handles are kept so that OnDestroy can kill a running animation.
    Engine::Tween _pointerTween;
    Engine::Tween _pressTween;
    Engine::Signal<bool> _onButtonPress;
};

} // namespace Game::ButtonTraps
