// The heads-up display's elements besides the coin counter: level number, skip-level button,
// rage bar, level-progress steps, damage, setting progress bar, and the evolve element.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Signal.h"
#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/ads/INetStatusManager.h"
#include "game/ui/hud/HudElementBase.h"
#include "game/vocabulary/GenerationKinds.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
// Named only through pointers in this header, so forward declarations do; code that uses their
// members must include the real headers.
class Timers;
class UiImage;
} // namespace Engine
namespace Game::Configs {
struct UIConfig;
struct GameplayConfig;
} // namespace Game::Configs

namespace Game::Ui {

// UiHudView writes the same label to each registered element of this kind, so a layout may hold
// several. The text arrives ready-made from LevelLabelText, for example "Level 5" or "Bonus
// Level".
class LevelHudElement final : public HudElementBase {
public:
    // Goes with the Update override below, the only per-frame hook overridden in this header;
    // change the two together.
    static constexpr Engine::FrameHooks UsedFrameHooks = Engine::FrameHooks::Update;
    EHudElement Type() const override { return EHudElement::LevelNumber; }
    void SetValue(const std::string& text);
    void Press();

    // The visitor gets each field by reference under a string key. The key is separate from the
    // member's name, so renaming a member does not rename its key.
    template <class V> void Visit(V& v) {
        v("_valueText", _valueText, {.required = true});
        v("_background", _background);
        v("_showObject", _showObject);
    }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::ObjectRef _valueText, _background, _showObject;
    std::optional<float> _authoredFontSize; // the text's own size, before any fitting
    HiddenTapSequence _taps{5};
    Engine::Subscription _click;
};

// A click travels from OnClick through UiHudView's skip signal to UiHudController, which offers a
// rewarded video and ends the level from its callback. UiHudController finds this class by casting
// registered elements to INetConnectDependent, so dropping that base would silently stop the
// network updates.
class SkipHudElement final : public HudElementBase, public Ads::INetConnectDependent {
public:
    EHudElement Type() const override { return EHudElement::SkipLevel; }
    // UiHudView relays this signal for the first registered skip element only.
    Engine::Signal<> OnClick;
    // Reaches all registered skip elements, unlike the click relay, because the controller walks
    // the whole element list.
    void ProcessNetState(bool state) override;
    void Press();
    bool Interactable() const;

    template <class V> void Visit(V& v) { v("_button", _button, {.required = true}); }

protected:
    void Start() override;
    void OnEnable() override;

private:
    Engine::ObjectRef _button;
    // Starts true, and a controller without a network status manager sends no state at all.
    bool _currentInteractableState = true;
    Engine::Subscription _click;
};

class RageHudElement final : public HudElementBase {
public:
    EHudElement Type() const override { return EHudElement::Rage; }
    void SetValue(float rate);
    // UiHudController calls this with true at a rate of exactly 1 and with false at exactly 0.
    // Rates between send nothing, so the last state holds: after 1, a rate of 0.6 leaves rage on
    // until 0 arrives.
    void SetRageActive(bool state);

    template <class V> void Visit(V& v) {
        v("_RageValue", _RageValue, {.required = true});
        v("_RageStateIcon", _RageStateIcon);
    }

private:
    Engine::ObjectRef _RageValue, _RageStateIcon;
};

class ProgressLevelHudElement final : public HudElementBase {
public:
    EHudElement Type() const override { return EHudElement::ProgressLevel; }
    void SetValue(const std::string& text);
    // The value is the place in the level cycle, counted from 1. With 4 ordinary levels and 1
    // bonus level, level 7 gives 2 and level 10, which closes its cycle, gives 5 rather than 0.
    void SetActiveSteps(int value);
    // This icon and the next come from neighbouring entries of the setting order, which wraps
    // round: with 3 settings, the third cycle pairs the last entry with the first.
    void SetFromIcon(const std::string& sprite);
    void SetToIcon(const std::string& sprite);
    // The pointers are borrowed and the list is the element's own, so don't keep either beyond the
    // element's life.
    const std::vector<Engine::UiImage*>& Steps() const { return _steps; }

    template <class V> void Visit(V& v) {
        v("_valueText", _valueText, {.required = true});
        v("_stepContainer", _stepContainer, {.required = true});
        v("_fromIcon", _fromIcon);
        v("_toIcon", _toIcon);
        // Each colour is passed with limits of 0 and 1, and the defaults below lie within them.
        v("_completeColor", _completeColor, {.min = 0, .max = 1});
        v("_activeColor", _activeColor, {.min = 0, .max = 1});
        v("_nextColor", _nextColor, {.min = 0, .max = 1});
    }

protected:
    void Awake() override;

private:
    void CollectSteps();

    Engine::ObjectRef _valueText, _stepContainer, _fromIcon, _toIcon;
    Engine::Color _completeColor{0.3f, 0.85f, 0.35f, 1.f};
    Engine::Color _activeColor{1.f, 0.8f, 0.15f, 1.f};
    Engine::Color _nextColor{1.f, 1.f, 1.f, 0.5f};
    std::vector<Engine::UiImage*> _steps;
    bool _collected = false;
};

class DamageHudElement final : public HudElementBase, public Engine::IInjectable {
public:
    EHudElement Type() const override { return EHudElement::Damage; }
    void Inject(Engine::Scope& scope) override;
    // Sets the same two collaborators without a scope. Both are borrowed and must outlive their
    // use here.
    void SetCollaborators(const Configs::UIConfig* uiConfig, Engine::Timers* timers);
    void SetDamage(int damage);

    template <class V> void Visit(V& v) { v("_damageText", _damageText, {.required = true}); }

private:
    Engine::ObjectRef _damageText;
    // Both pointers are null until collaborators are supplied, so code using them must allow for
    // that.
    const Configs::UIConfig* _uiConfig = nullptr;
    Engine::Timers* _timers = nullptr;
    // Every call hides the element after its own delay; none is cancelled by a later call.
    Engine::SubscriptionBag _hideTimers;
};

// UiHudView drives the first registered bar only: UpdateProgressBar hands over the level and then
// the left and right settings, while PlayProgressBarNextLevel calls DOBar.
class ProgressBarHudElement final : public HudElementBase, public Engine::IInjectable {
public:
    EHudElement Type() const override { return EHudElement::ProgressBar; }
    void Inject(Engine::Scope& scope) override;
    void SetCollaborators(const Configs::UIConfig* uiConfig, const Configs::GameplayConfig* gameplayConfig);
    void SetLeftSetting(ESettingType setting);
    void SetRightSetting(ESettingType setting);
    void SetProgressBar(int levelNumber, bool immediately);
    void DOBar();
    // Asks the tween itself instead of keeping a flag, so the answer cannot drift from the
    // animation.
    bool IconPulsing() const { return _settingIconTween.IsActive(); }
    float Fill() const;

    template <class V> void Visit(V& v) {
        v("_leftIcon", _leftIcon);
        v("_rightIcon", _rightIcon);
        v("_marker", _marker);
        v("_bar", _bar, {.required = true});
    }

protected:
    void Start() override;
    void OnDisable() override;

private:
    float BarWidth() const;
    int Periodicity() const;
    void SetIcon(const Engine::ObjectRef& icon, ESettingType setting);

    Engine::ObjectRef _leftIcon, _rightIcon, _marker, _bar;
    const Configs::UIConfig* _uiConfig = nullptr;
    const Configs::GameplayConfig* _gameplayConfig = nullptr;
    // Zero is also a possible position, so the value alone cannot tell whether a start was
    // recorded; that needs the separate flag.
    Engine::Vec2 _dinoStartPos{0.f};
    bool _startTaken = false;
    // Separate handles let each animation be stopped or replaced alone; IconPulsing looks at the
    // first only.
    Engine::Tween _settingIconTween, _markerTween, _fillTween;
};

// Not registered with the HUD: screen changes never show or hide it.
class EvolvedHudElement final : public HudElementBase {
public:
    EHudElement Type() const override { return EHudElement::Evolve; }
    // No UiHudView setter forwards here, so the caller needs the element itself.
    void SetValue(float rate);
    void SetMaxState(bool state);

    template <class V> void Visit(V& v) {
        v("_bar", _bar, {.required = true});
        v("_stateText", _stateText);
    }

private:
    Engine::ObjectRef _bar, _stateText;
};

} // namespace Game::Ui
