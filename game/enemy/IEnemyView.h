// What an enemy's machine asks of the enemy on the scene: the rag doll and its fling.
#pragma once

#include "engine/core/Math.h"

namespace Engine {
class Rigidbody;
}

namespace Game::Enemy {

class IEnemyView {
public:
    virtual ~IEnemyView() = default;
    virtual void EnableRagdoll() = 0;
    virtual Engine::Rigidbody* RagdollMainBone() const = 0;
    virtual void PlayDeath() = 0;
    virtual Engine::Vec3 Position() const = 0;
};

} // namespace Game::Enemy
