// Boss scope bindings, in their documented order.
#include "game/boss/BossInstaller.h"

#include "engine/anim/Animator.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/boss/BossFSM.h"
#include "game/boss/BossView.h"
#include "game/boss/IBossDataStorage.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/character/CharacterAnimatorEventCatcher.h"
#include "game/configs/FinishesConfig.h"
#include "game/core/LevelEvents.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/hero/IHeroFacade.h"

namespace Game::Boss {

using Engine::Scope;

// Fills the boss's scope with the parts found on its model and, when a fight is possible, with the
// state machine that drives them. The machine is made by a factory that takes its collaborators
// from the scope and the engine services. Without a hero, boss health or finish settings the
// method stops early, leaving the model's parts bound but no machine.
void BossInstaller::InstallBindings(Scope& scope) {
    scope.BindFoundInScope<Engine::Animator>();
    scope.BindFoundInScope<BossView, IBossView>();
    scope.BindAllFoundInScope<Engine::Rigidbody>();
    // A boss shown without a level around it (a viewer, a picture) stands still.
    if (!scope.TryResolve<Hero::IHeroFacade>() || !scope.TryResolve<IBossDataStorage>() ||
        !scope.TryResolve<Configs::FinishesConfig>()) {
        Engine::Log::Info("BossInstaller on '{0}': no hero or boss health in reach; the boss does not fight",
                          Object().Name());
        // The catchers are bound on this path as well, so the scope offers the same model parts
        // with or without a fight.
        scope.BindAllFoundInScope<Character::CharacterAnimatorEventCatcher>();
        return;
    }
    Engine::Services& services = GetServices();
    scope.BindInterfacesAndSelf<BossFSM>([&services](Scope& s) {
        const auto& finishes = s.Resolve<Configs::FinishesConfig>();
        // The catchers are bound only after this factory is registered, so it counts on being run
        // once the bindings are complete.
        auto catchers = s.ResolveAll<Character::CharacterAnimatorEventCatcher>();
        if (catchers.empty()) {
            throw Engine::Error(
                "BossInstaller: the boss model has no CharacterAnimatorEventCatcher; it could never strike");
        }
        // Stays empty when there is no material library or no gradient is configured; the machine
        // tests it before each call.
        std::function<void(float)> setBlink;
        if (auto* library = services.Find<Engine::MaterialLibrary>();
            library && !finishes.BossPlaneGradient.empty()) {
            Engine::MaterialPtr plane = library->LoadOrFallback(finishes.BossPlaneGradient, "BossFSM");
            // The material pointer is captured by value, because the local variable is gone by the
            // time the machine blinks the plane.
            setBlink = [plane](float value) { plane->SetFloat(BossFSM::BlinkProperty, value); };
        }
        // Cameras and haptics may be absent and are passed as pointers, while the rest is
        // required. Only the first catcher's OnHit is listened to, and it is held by reference, so
        // that catcher must outlive the machine.
        return std::make_unique<BossFSM>(BossFSMDependencies{
            s.Resolve<IBossView>(), s.Resolve<IBossDataStorage>(), s.Resolve<Hero::IHeroDataStorage>(),
            s.Resolve<Core::LevelEvents>(), s.TryResolve<Camera::IVirtualCameraController>(),
            s.Resolve<Hero::IHeroFacade>(), finishes, catchers.front()->OnHit, services.Get<Engine::Time>(),
            services.Get<Engine::Timers>(), services.Find<Engine::Haptics>(), std::move(setBlink)});
    });
    scope.BindAllFoundInScope<Character::CharacterAnimatorEventCatcher>();
}

} // namespace Game::Boss
