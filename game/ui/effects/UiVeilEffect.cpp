// Veil fades on real time, so they run while the game is paused.
#include "game/ui/effects/UiVeilEffect.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "game/configs/UIConfig.h"
#include "game/core/ILevelControllerProxy.h"
#include "game/core/LevelEvents.h"
#include "game/ui/UiHelpers.h"

namespace Game::Ui {

void UiVeilEffect::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<Configs::UIConfig>(), GetServices().Find<Engine::Tweens>(),
                     GetServices().Find<Engine::Timers>(), GetServices().Find<Engine::Time>());
    auto* levelEvents = scope.TryResolve<Core::LevelEvents>();
    auto* proxy = scope.TryResolve<Core::ILevelControllerProxy>();
    if (levelEvents && proxy) {
        _levelLoaded = levelEvents->OnLevelLoaded.Subscribe([this, proxy] {
            if (!proxy->LevelController()) {
                Engine::Log::Warning("UiVeilEffect: no level controller registered; lifting the veil itself");
                Hide();
            }
        });
    }
}

void UiVeilEffect::OnDestroy() {
    _levelLoaded.Release();
    _nextFrame.Release();
    _tween.Kill();
}

void UiVeilEffect::SetCollaborators(const Configs::UIConfig* uiConfig, Engine::Tweens* tweens,
                                    Engine::Timers* timers, const Engine::Time* time) {
    _uiConfig = uiConfig, _tweens = tweens, _timers = timers, _time = time;
}

Engine::UiImage* UiVeilEffect::Veil() const {
    return RefComponent<Engine::UiImage>(_veil);
}

bool UiVeilEffect::IsShown() const {
    return _veil && _veil.Get()->ActiveSelf();
}

void UiVeilEffect::SetAlpha(float alpha) {
    if (Engine::UiImage* image = Veil()) {
        Engine::Color c = image->GetColor();
        c[3] = alpha;
        image->SetColor(c);
    }
}

void UiVeilEffect::Show(std::function<void()> onComplete) {
    if (onComplete) {
        _onShown.push_back(std::move(onComplete));
    }
    if (_showing) {
        return; // the running fade-in runs this callback too
    }
    _nextFrame.Release();
    _tween.Kill();
    _showing = true;
    SetRefActive(_veil, true);
    SetAlpha(0.f);
    FadeIn();
}

void UiVeilEffect::FadeIn() {
    auto done = [this] {
        _showing = false;
        SetAlpha(1.f);
        auto callbacks = std::move(_onShown);
        _onShown.clear();
        for (auto& callback : callbacks) {
            callback();
        }
    };
    const float duration = _uiConfig ? _uiConfig->VeilDuration : 0.f;
    if (!_tweens || duration <= 0.f) {
        done();
        return;
    }
    _fadeInElapsed = 0.0;
    _tween = _tweens
                 ->Fade([this] { return Veil() ? Veil()->GetColor()[3] : 1.f; },
                        [this, duration](float a) { SetAlpha(FadeInShown(a, duration)); }, 1.f, duration)
                 .SetEase(_uiConfig ? ToEase(_uiConfig->VeilEase) : Engine::EEase::Linear)
                 .SetUpdate(true)
                 .SetLink(Object())
                 .OnComplete(done);
}

// The fade-in is fully black for its last two frames before the one that completes it (whose
// callbacks start a level change). The renderer draws nothing under a fully black veil, and
// each frame waits for the one two before it to be drawn (at most two in flight): so neither
// the completing frame nor the frame that loads the next level waits for a whole scene under a
// veil a step or two from opaque. At the game's frame rate those two steps are within one
// percent of black. The callbacks run in the same frame as before. Time is counted as the
// tween counts it (real time, one frame's step per update from its first), and the frames to
// come are taken to be as long as this one; when they are shorter the black holds longer.
float UiVeilEffect::FadeInShown(float alpha, float duration) {
    if (!_time) {
        return alpha;
    }
    constexpr double kBlackFrames = 2.0;
    const double step = _time->UnscaledDeltaTime();
    _fadeInElapsed += step;
    return _fadeInElapsed + kBlackFrames * step >= double(duration) ? 1.f : alpha;
}

void UiVeilEffect::Hide() {
    // Hide while a Show fades in would strand that Show's callback; the flows never do it, and
    // the level change that follows the Show ends with a Hide of its own.
    if (!IsShown() || _showing) {
        return;
    }
    SetRefActive(_loadingText, false);
    if (Engine::UiImage* image = Veil()) {
        image->SetColor({0.f, 0.f, 0.f, 1.f});
    }
    _tween.Kill();
    if (_timers) {
        _nextFrame = _timers->NextFrame([this] { FadeOut(); });
    } else {
        FadeOut();
    }
}

void UiVeilEffect::FadeOut() {
    auto done = [this] { SetRefActive(_veil, false); };
    const float duration = _uiConfig ? _uiConfig->VeilDuration : 0.f;
    if (!_tweens || duration <= 0.f) {
        done();
        return;
    }
    _tween = _tweens
                 ->Fade([this] { return Veil() ? Veil()->GetColor()[3] : 0.f; },
                        [this](float a) { SetAlpha(a); }, 0.f, duration)
                 .SetEase(_uiConfig ? ToEase(_uiConfig->VeilEase) : Engine::EEase::Linear)
                 .SetUpdate(true)
                 .SetLink(Object())
                 .OnComplete(done);
}

} // namespace Game::Ui
