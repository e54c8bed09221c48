// Group alpha and its real-time fade.
#include "engine/ui/UiGroup.h"

#include "engine/core/Math.h"
#include "engine/scene/ChangeStamp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"

namespace Engine {

template <class T> void UiGroup::AssignShown(T& field, const T& value) {
    // A hidden group is laid out again when it shows, and showing moves the stamp. The alpha
    // reaches this subtree only, so the layout redoes just that.
    if (!(field == value)) {
        field = value;
        if (Object().ActiveInHierarchy()) {
            ChangeStamp::NotePlaced(Object());
        }
    }
}

void UiGroup::SetAlpha(float alpha) {
    AssignShown(_alpha, Clamp01(alpha));
    _fadeSeconds = 0.f;
}

void UiGroup::FadeTo(float alpha, float seconds) {
    if (seconds <= 0.f) {
        SetAlpha(alpha);
        return;
    }
    _fadeFrom = _alpha;
    _fadeTo = Clamp01(alpha);
    _fadeSeconds = seconds;
    _fadeElapsed = 0.f;
}

void UiGroup::Update() {
    if (_fadeSeconds <= 0.f) {
        return;
    }
    const Time* time = GetServices().Find<Time>();
    _fadeElapsed += time ? time->UnscaledDeltaTime() : 0.f;
    const float t = Clamp01(_fadeElapsed / _fadeSeconds);
    AssignShown(_alpha, Lerp(_fadeFrom, _fadeTo, t));
    if (t >= 1.f) {
        _fadeSeconds = 0.f;
    }
}

} // namespace Engine
