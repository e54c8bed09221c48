// Rise in three parts: appear, pulse six times while rising, vanish. Canvas y grows downwards.
#include "game/ui/effects/UiLevelUpEffect.h"

#include "engine/di/Scope.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "game/configs/UIConfig.h"
#include "game/ui/UiHelpers.h"

namespace Game::Ui {

// Plays a one-shot tween sequence on the target: Start remembers its resting position, and Play
// returns it there, then moves and scales it. Play needs the target's rect, the tween service and
// the config; lacking one, it returns before touching a sequence that is already running. The sign
// ends hidden by a scale of 0, while its object stays active.
void UiLevelUpEffect::Inject(Engine::Scope& scope) {
    _uIConfig = scope.TryResolve<Configs::UIConfig>();
}

void UiLevelUpEffect::Start() {
    if (auto* rect = RefComponent<Engine::UiRect>(_target)) {
        _startPosition = rect->AnchoredPosition();
    }
    _started = true;
    Reset();
    SetRefActive(_target, true);
}

void UiLevelUpEffect::Reset() {
    if (auto* rect = RefComponent<Engine::UiRect>(_target)) {
        rect->SetAnchoredPosition(_startPosition);
        rect->GetTransform().SetLocalScale(Engine::Vec3(0.f, 0.f, 1.f));
    }
}

void UiLevelUpEffect::Play() {
    // Reset writes _startPosition to the rect, and that is zero until Start has read the real
    // position.
    if (!_started) {
        Start();
    }
    auto* rect = RefComponent<Engine::UiRect>(_target);
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!rect || !tweens || !_uIConfig) {
        return;
    }
    // Killed before Reset, so that an older run cannot write its position or scale over the fresh
    // start.
    _sequence.Kill();
    Reset();
    SetRefActive(_target, true);
    // Distance and duration are both cut in five, so the rise keeps one speed: with 100 units and
    // 1 s, u is 20 and d is 0.2 s, and the parts rise 20, 60 and 20 units.
    const float u = _uIConfig->EvolvedUpDistance / 5.f;
    const float d = _uIConfig->EvolvedAnimationDuration / 5.f;
    const float y = _startPosition.y;
    Engine::Transform& t = rect->GetTransform();
    Engine::Sequence s = tweens->CreateSequence();
    s.Insert(0.f, tweens
                      ->Value(y, y - u, d,
                              [rect](float v) {
                                  rect->SetAnchoredPosition({rect->AnchoredPosition().x, v});
                              })
                      .SetEase(Engine::EEase::Linear));
    s.Insert(0.f, tweens->Scale(t, 1.f, d));
    s.Insert(d, tweens
                    ->Value(y - u, y - 4.f * u, 3.f * d,
                            [rect](float v) {
                                rect->SetAnchoredPosition({rect->AnchoredPosition().x, v});
                            })
                    .SetEase(Engine::EEase::Linear));
    // Six legs of d/2 last 3d, the same as the middle rise; an even count of yoyo legs ends at the
    // scale it began with, just as the vanish starts at 4d.
    s.Insert(d, tweens->Scale(t, _uIConfig->EvolvedYoyoScale, d * 0.5f).SetLoops(6, Engine::ELoopType::Yoyo));
    s.Insert(4.f * d, tweens
                          ->Value(y - 4.f * u, y - 5.f * u, d,
                                  [rect](float v) {
                                      rect->SetAnchoredPosition({rect->AnchoredPosition().x, v});
                                  })
                          .SetEase(Engine::EEase::Linear));
    s.Insert(4.f * d, tweens->Scale(t, 0.f, d));
    _sequence = s.SetUpdate(true).SetLink(Object());
}

} // namespace Game::Ui
