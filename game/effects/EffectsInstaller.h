// Binds the five effect spawners and their pools into a level scope, in their fixed order.
#pragma once

namespace Engine {
class Scope;
class Scene;
} // namespace Engine

namespace Game::Effects {

// Pool sizes: what a level needs at its busiest moment without growing.
inline constexpr int kConsumeEffectPoolSize = 5;
inline constexpr int kSlowDownTrapEffectPoolSize = 2;
inline constexpr int kDamagePlaneTrapEffectPoolSize = 10;
inline constexpr int kSelectionGateEffectPoolSize = 2;
inline constexpr int kFinishEffectPoolSize = 2;

// Templates come from the scope's PrefabsConfig; instances are made in the scene.
void InstallEffects(Engine::Scope& scope, Engine::Scene& scene);

} // namespace Game::Effects
