// The hero's body as its movement drives it, over the physics rigid body on the same object.
#pragma once

#include "engine/scene/Component.h"
#include "game/hero/IHeroBody.h"

namespace Engine {
class Rigidbody;
}

namespace Game::Hero {

class HeroRigidbody final : public Engine::Component, public IHeroBody {
public:
    Engine::Vec3 Position() const override;
    Engine::Vec3 Forward() const override;
    Engine::Vec3 Right() const override;
    Engine::Vec3 Velocity() const override;
    void SetVelocity(Engine::Vec3 velocity) override;
    void AddAcceleration(Engine::Vec3 acceleration) override;
    void SetIsKinematic(bool isKinematic) override;
    bool IsKinematic() const override;
    float Mass() const override;
    Engine::Vec3 Gravity() const override;

    template <class V> void Visit(V&) {}

private:
    Engine::Rigidbody& Body() const;
};

} // namespace Game::Hero
