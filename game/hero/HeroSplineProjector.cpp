// Fallbacks for samples that are not finite (an empty or degenerate path).
#include "game/hero/HeroSplineProjector.h"

#include "game/utilities/ExtensionMethods.h"

namespace Game::Hero {

using Utilities::ExtensionMethods;

// Reads the path projector's current sample afresh on each call and keeps nothing itself. Percent,
// right and position are checked first: an unusable percent becomes 0, and an unusable vector is
// replaced by the hero view's own.
float HeroSplineProjector::Persent() const {
    const double percent = _projector.Percent();
    return ExtensionMethods::IsValid(percent) ? float(percent) : 0.f;
}

Engine::Quat HeroSplineProjector::Rotation() const {
    // Normalized so that callers get a unit quaternion.
    return glm::normalize(_projector.SampleRotation());
}

Engine::Vec3 HeroSplineProjector::Right() const {
    const Engine::Vec3 right = _projector.SampleRight();
    return ExtensionMethods::IsValid(right) ? right : _heroView.Right();
}

Engine::Vec3 HeroSplineProjector::Position() const {
    const Engine::Vec3 position = _projector.SamplePosition();
    return ExtensionMethods::IsValid(position) ? position : _heroView.Position();
}

} // namespace Game::Hero
