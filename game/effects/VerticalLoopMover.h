// Moves a transform up to a target's height and back forever (floating pickups, bobbing
// decoration).
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"

namespace Game::Effects {

class VerticalLoopMover final : public Engine::Component {
public:
    template <class V> void Visit(V& v) {
        v("_target", _target);
        v("_loopDuration", _loopDuration, {.min = 0.01});
        v("_loopTransform", _loopTransform);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::ObjectRef _target; // its height on the first frame is the top of the loop
    float _loopDuration = 1.f;
    Engine::ObjectRef _loopTransform;
    Engine::Tween _tween;
};

} // namespace Game::Effects
