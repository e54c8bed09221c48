// Physics helpers shared by the game's parts: the nearest object around a point on given layers.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

namespace Engine {
class GameObject;
class PhysicsWorld;
} // namespace Engine

namespace Game::Utilities {

// The object of the overlapping collider whose object position is nearest to position (by
// squared distance); the first in the overlap order wins a tie; nullptr when nothing overlaps.
Engine::GameObject* GetClosestSphereOverlapedTransform(Engine::PhysicsWorld& physics,
                                                       const Engine::Vec3& position, float radius,
                                                       Engine::LayerMask layerMask);

} // namespace Game::Utilities
