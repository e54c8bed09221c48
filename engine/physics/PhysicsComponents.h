// Makes the physics components known to scene and template files by name.
#pragma once

namespace Engine {

class ComponentRegistry;

// "Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider".
void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace Engine
