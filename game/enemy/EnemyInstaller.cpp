// Enemy scope bindings, in their documented order.
#include "game/enemy/EnemyInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/character/AnimatorTarget.h"
#include "game/configs/EnemyConfig.h"
#include "game/configs/HeroConfig.h"
#include "game/core/LevelEvents.h"
#include "game/enemy/EnemyAnimator.h"
#include "game/enemy/EnemyFSM.h"
#include "game/enemy/EnemyView.h"

namespace Game::Enemy {

using Engine::Scope;

// Wires one enemy together: animator, view, body and state machine go into its scope, while
// physics, time and timers come from the engine's services. The machine is built from the view,
// and the view in turn looks the machine up in the scope only when it first needs it, which breaks
// the circle between them.
void EnemyInstaller::InstallBindings(Scope& scope) {
    Engine::Services& services = GetServices();
    Engine::GameObject& root = Object();
    auto* physics = services.Find<Engine::PhysicsWorld>();
    // An enemy shown outside a level (a viewer, a picture) only stands there.
    if (!physics || !root.GetComponent<Engine::Rigidbody>() || !scope.TryResolve<Core::LevelEvents>() ||
        !scope.TryResolve<Configs::EnemyConfig>() || !scope.TryResolve<Configs::HeroConfig>()) {
        Engine::Log::Info("EnemyInstaller on '{0}': no level, configuration or body; the enemy stands still",
                          root.Name());
        // Leaves before the first binding, so the scope gets either the whole set or none of it,
        // and the view's lookup of the machine has to cope with finding nothing.
        return;
    }
    // May be null for an enemy without a model; EnemyAnimator accepts that.
    auto* target = root.GetComponentInChildren<Character::AnimatorTarget>(true);
    scope.BindInterfaces<EnemyAnimator, Character::IChatacterAnimator>(
        [target](Scope&) { return std::make_unique<EnemyAnimator>(target); });
    scope.BindFoundInScope<EnemyView, IEnemyView>();
    scope.BindFoundInScope<Character::AnimatorTarget>();
    // The check at the top has already established that the body exists.
    scope.BindReference<Engine::Rigidbody>(*root.GetComponent<Engine::Rigidbody>());
    // The physics pointer is captured by value, so the factory does not depend on this method's
    // locals; services refers to the engine's own object, which must still exist when the factory
    // runs.
    scope.BindInterfacesAndSelf<EnemyFSM>([&services, physics](Scope& s) {
        return std::make_unique<EnemyFSM>(
            EnemyFSMDependencies{s.Resolve<Character::IChatacterAnimator>(), s.Resolve<IEnemyView>(),
                                 s.Resolve<Configs::HeroConfig>(), s.Resolve<Configs::EnemyConfig>(),
                                 s.Resolve<Engine::Rigidbody>(), s.Resolve<Core::LevelEvents>(), *physics,
                                 services.Get<Engine::Time>(), services.Get<Engine::Timers>()});
    });
}

} // namespace Game::Enemy
