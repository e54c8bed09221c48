// How far along the level path the hero is, from the path projector on the hero.
#pragma once

#include "engine/core/Math.h"

namespace Game::Hero {

class IHeroSplineProjector {
public:
    virtual ~IHeroSplineProjector() = default;
    virtual float Persent() const = 0;
    virtual Engine::Quat Rotation() const = 0;
    virtual Engine::Vec3 Right() const = 0;
    virtual Engine::Vec3 Position() const = 0;
    virtual Engine::Vec3 GetStartPosition() const = 0;
};

// The nearest sample of the level path, as the platform's projector reports it.
class IPathProjection {
public:
    virtual ~IPathProjection() = default;
    virtual double Percent() const = 0;
    virtual Engine::Vec3 SamplePosition() const = 0;
    virtual Engine::Quat SampleRotation() const = 0;
    virtual Engine::Vec3 SampleRight() const = 0;
};

} // namespace Game::Hero
