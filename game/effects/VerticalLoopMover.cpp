// The top is read once, on the first frame: moving the target later changes nothing.
#include "game/effects/VerticalLoopMover.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Game::Effects {

void VerticalLoopMover::Start() {
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!tweens || !_loopTransform || !_target) {
        return;
    }
    _tween = tweens
                 ->MoveY(_loopTransform.Get()->GetTransform(), _target.Get()->GetTransform().Position().y,
                         _loopDuration)
                 .SetEase(Engine::EEase::InOutSine)
                 .SetLoops(-1, Engine::ELoopType::Yoyo)
                 .SetLink(*_loopTransform.Get());
}

void VerticalLoopMover::OnDestroy() {
    _tween.Kill();
}

} // namespace Game::Effects
