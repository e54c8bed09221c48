// The sign that rises and pulses over the run when the hero evolves.
#pragma once

#include "engine/core/Math.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "game/ui/effects/IUiEffects.h"

namespace Game::Configs {
// Declares a component that drives its target through one held sequence; the config comes from
// Inject or SetConfig, and until there is one Play does nothing.
struct UIConfig;
}

namespace Game::Ui {

class UiLevelUpEffect final : public Engine::Component, public Engine::IInjectable, public IUiLevelUpEffect {
public:
    void Inject(Engine::Scope& scope) override;
    // Only the pointer is kept, so the config has to outlive its use here.
    void SetConfig(const Configs::UIConfig* config) { _uIConfig = config; }
    void Play() override;
    bool IsPlaying() const { return _sequence.IsActive(); }

    template <class V> void Visit(V& v) { v("_target", _target, {.required = true}); }

protected:
    void Start() override;

private:
    void Reset();

    Engine::ObjectRef _target;
    const Configs::UIConfig* _uIConfig = nullptr;
    Engine::Sequence _sequence;
    Engine::Vec2 _startPosition{0.f};
    // Set by Start, and read by Play to run Start itself when it is called first.
    bool _started = false;
};

} // namespace Game::Ui
