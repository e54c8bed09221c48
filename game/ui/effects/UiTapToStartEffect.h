// The pulsing tap-to-start hint of the main menu.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/ui/effects/IUiEffects.h"

namespace Game::Configs {
// Declares a scale pulse held in one tween: Play restarts it from scale 1 and OnDisable stops it
// at scale 1, so after being disabled the hint needs a new Play to pulse again.
struct UIConfig;
}

namespace Game::Ui {

class UiTapToStartEffect final : public Engine::Component,
                                 public Engine::IInjectable,
                                 public IUiTapToStartEffect {
public:
    void Inject(Engine::Scope& scope) override;
    void Play() override;
    bool IsPlaying() const { return _tween.IsActive(); }

    template <class V> void Visit(V&) {}

protected:
    void OnDisable() override;

private:
    // May be null: Play then uses the values of a default-built UIConfig.
    const Configs::UIConfig* _uiConfig = nullptr;
    Engine::Tween _tween;
};

} // namespace Game::Ui
