// A group over a subtree of the interface: its alpha multiplies everything below it, and it
// can switch off interaction (buttons ignore presses) or hit testing (pointers pass through).
// Fades run on real time, so a paused game still fades its menus.
#pragma once

#include "engine/scene/ChangeStamp.h"
#include "engine/scene/Component.h"

namespace Engine {

class UiGroup final : public Component {
public:
    static constexpr FrameHooks UsedFrameHooks = FrameHooks::Update;
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { ChangeStamp::Assign(_interactable, v); }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { ChangeStamp::Assign(_blocksRaycasts, v); }

    // Fades to alpha over seconds of real time; 0 seconds sets it at once.
    void FadeTo(float alpha, float seconds);
    bool IsFading() const { return _fadeSeconds > 0.f; }

    template <class V> void Visit(V& v) {
        v("alpha", _alpha, {.min = 0, .max = 1});
        v("interactable", _interactable);
        v("blocksRaycasts", _blocksRaycasts);
    }

protected:
    void Update() override;

private:
    template <class T> void AssignShown(T& field, const T& value);

    float _alpha = 1.f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    float _fadeFrom = 1.f, _fadeTo = 1.f, _fadeSeconds = 0.f, _fadeElapsed = 0.f;
};

} // namespace Engine
