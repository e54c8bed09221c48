// One linear turn per 60 / rotations-per-minute seconds, restarting; a speed of 0 stands still.
#include "game/effects/ObjectRotator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

#include <glm/gtc/quaternion.hpp>

namespace Game::Effects {

// Runs one endless tween that writes the object's local rotation, and kills it when the component
// is destroyed.
void ObjectRotator::Start() {
    auto* tweens = GetServices().Find<Engine::Tweens>();
    if (!tweens || _rotationPerMinute <= 0.f) {
        return;
    }
    Engine::Transform* transform = &GetTransform();
    // Every angle is applied to this starting pose, not to the last one, so rounding does not pile
    // up and the restart from 360 to 0 degrees shows no jump.
    const Engine::Quat rest = transform->LocalRotation();
    // The default 30 turns per minute gives loops of 60 / 30 = 2 seconds.
    _tween = tweens
                 ->Value(0.f, 360.f, 60.f / _rotationPerMinute,
                         [transform, rest](float degrees) {
                             transform->SetLocalRotation(
                                 rest * glm::angleAxis(glm::radians(degrees), Engine::Vec3(0.f, 1.f, 0.f)));
                         })
                 .SetEase(Engine::EEase::Linear)
                 .SetLoops(-1, Engine::ELoopType::Restart)
                 .SetLink(Object());
}

void ObjectRotator::OnDestroy() {
    _tween.Kill();
}

} // namespace Game::Effects
