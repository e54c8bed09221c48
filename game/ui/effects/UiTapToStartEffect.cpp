// Endless back-and-forth scale of the hint, on real time.
#include "game/ui/effects/UiTapToStartEffect.h"

#include "engine/di/Scope.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/configs/UIConfig.h"
#include "game/ui/UiHelpers.h"

namespace Game::Ui {

void UiTapToStartEffect::Inject(Engine::Scope& scope) {
    _uiConfig = scope.TryResolve<Configs::UIConfig>();
}

void UiTapToStartEffect::Play() {
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!tweens) {
        return;
    }
    // Playing again on every menu refresh must not stack pulses on one transform.
    _tween.Kill();
    GetTransform().SetLocalScale(Engine::Vec3(1.f));
    const Configs::UIConfig defaults;
    const Configs::UIConfig& config = _uiConfig ? *_uiConfig : defaults;
    _tween = tweens->Scale(GetTransform(), config.TapToStartScale, config.TapToStartDuration)
                 .SetEase(ToEase(config.TapToStartEase))
                 .SetLoops(-1, Engine::ELoopType::Yoyo)
                 .SetUpdate(true);
}

void UiTapToStartEffect::OnDisable() {
    _tween.Kill();
    GetTransform().SetLocalScale(Engine::Vec3(1.f));
}

} // namespace Game::Ui
