// What the hero's movement needs of its rigid body. The physics body adapts to it; tests give
// a simple integrator.
#pragma once

#include "engine/core/Math.h"

namespace Game::Hero {

class IHeroBody {
public:
    virtual ~IHeroBody() = default;
    virtual Engine::Vec3 Position() const = 0;
    virtual Engine::Vec3 Forward() const = 0;
    virtual Engine::Vec3 Right() const = 0;
    virtual Engine::Vec3 Velocity() const = 0;
    virtual void SetVelocity(Engine::Vec3 velocity) = 0;
    // An acceleration applied during the coming physics step only (mass ignored).
    virtual void AddAcceleration(Engine::Vec3 acceleration) = 0;
    virtual void SetIsKinematic(bool isKinematic) = 0;
    virtual bool IsKinematic() const = 0;
    virtual float Mass() const = 0;
    // The physics world's gravity.
    virtual Engine::Vec3 Gravity() const = 0;
};

} // namespace Game::Hero
