// The full-screen black veil over a level change. Authored shown, with its loading caption, so
// that it covers the application's start until the first Hide.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/ui/IUiVeilEffect.h"

#include <vector>

namespace Engine {
class Tweens;
class Time;
class Timers;
class UiImage;
} // namespace Engine
namespace Game::Configs {
struct UIConfig;
}

namespace Game::Ui {

class UiVeilEffect final : public Engine::Component, public Engine::IInjectable, public IUiVeilEffect {
public:
    void Inject(Engine::Scope& scope) override;
    // What Inject resolves, for code that builds the veil by hand.
    void SetCollaborators(const Configs::UIConfig* uiConfig, Engine::Tweens* tweens, Engine::Timers* timers,
                          const Engine::Time* time = nullptr);

    void Show(std::function<void()> onComplete) override;
    void Hide() override;

    bool IsShown() const;
    bool IsShowing() const { return _showing; }

    template <class V> void Visit(V& v) {
        v("_veil", _veil, {.required = true});
        v("_loadingText", _loadingText);
    }

protected:
    void OnDestroy() override;

private:
    Engine::UiImage* Veil() const;
    void SetAlpha(float alpha);
    void FadeIn();
    void FadeOut();
    float FadeInShown(float alpha, float duration);

    Engine::ObjectRef _veil;
    Engine::ObjectRef _loadingText;
    const Configs::UIConfig* _uiConfig = nullptr;
    Engine::Tweens* _tweens = nullptr;
    Engine::Timers* _timers = nullptr;
    const Engine::Time* _time = nullptr;
    Engine::Tween _tween;
    // Real time the running fade-in has played, counted as its tween counts it.
    double _fadeInElapsed = 0.0;
    Engine::Subscription _nextFrame;
    // Lifts the veil at level load when no level flow is registered to do it (scenes and
    // builds without the level controller); the level controller owns the veil otherwise.
    Engine::Subscription _levelLoaded;
    // Every Show reaches its callback, also one asked for while an earlier fade runs: the
    // callbacks start the next level, and a lost one would leave the player on a black screen.
    std::vector<std::function<void()>> _onShown;
    bool _showing = false;
};

} // namespace Game::Ui
