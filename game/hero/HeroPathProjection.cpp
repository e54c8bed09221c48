// Invalid samples (no path) give non-finite values, which the hero's projector replaces.
#include "game/hero/HeroPathProjection.h"

#include "engine/path/PathProjector.h"
#include "engine/scene/GameObject.h"

#include <limits>

namespace Game::Hero {

namespace {
// Reads the path projector's current sample and hands out its parts. The sample is looked up anew
// on each call, so nothing is cached, and each getter has its own fallback for when there is no
// valid one.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
}

const Engine::PathSample* HeroPathProjection::Sample() const {
    auto* projector = Object().GetComponent<Engine::PathProjector>();
    if (!projector) {
        return nullptr;
    }
    const Engine::PathSample& sample = projector->Current();
    // Points into the projector's own data, so use it at once and do not keep it.
    return sample.valid ? &sample : nullptr;
}

double HeroPathProjection::Percent() const {
    const auto* sample = Sample();
    return sample ? sample->percent : std::numeric_limits<double>::quiet_NaN();
}
Engine::Vec3 HeroPathProjection::SamplePosition() const {
    const auto* sample = Sample();
    return sample ? sample->position : Engine::Vec3(kNaN);
}
Engine::Quat HeroPathProjection::SampleRotation() const {
    const auto* sample = Sample();
    // The fallback is the identity rotation, which is finite, unlike the other three.
    return sample ? sample->rotation : Engine::Quat(1.f, 0.f, 0.f, 0.f);
}
Engine::Vec3 HeroPathProjection::SampleRight() const {
    const auto* sample = Sample();
    return sample ? sample->right : Engine::Vec3(kNaN);
}

} // namespace Game::Hero
