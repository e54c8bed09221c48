// Canvas scaling and registration with the interface service.
#include "engine/ui/UiCanvas.h"

#include "engine/scene/Services.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace Engine {

float UiCanvas::ScaleFactor(Vec2 screenSize, Vec2 referenceResolution, float matchWidthOrHeight) {
    if (screenSize.x <= 0.f || screenSize.y <= 0.f || referenceResolution.x <= 0.f ||
        referenceResolution.y <= 0.f) {
        return 1.f;
    }
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

void UiCanvas::OnEnable() {
    _system = GetServices().Find<UiSystem>();
    if (_system) {
        _system->AddCanvas(*this);
    }
}

void UiCanvas::OnDisable() {
    // Null when OnEnable found no service, so there is nothing to leave.
    if (_system) {
        _system->RemoveCanvas(*this);
        _system = nullptr;
    }
}

} // namespace Engine
