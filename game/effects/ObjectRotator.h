// Turns its object about its own vertical axis forever at a designer-set speed (crystals,
// decoration that should catch the eye).
#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Game::Effects {

class ObjectRotator final : public Engine::Component {
public:
    template <class V> void Visit(V& v) { v("_rotationPerMinute", _rotationPerMinute, {.min = 0}); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    float _rotationPerMinute = 30.f;
    Engine::Tween _tween;
};

} // namespace Game::Effects
