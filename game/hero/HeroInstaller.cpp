// Hero scope bindings, in their documented order.
#include "game/hero/HeroInstaller.h"

#include "engine/di/Scope.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/camera/HeroCameraController.h"
#include "game/configs/AnimationConfig.h"
#include "game/configs/CameraConfig.h"
#include "game/configs/SkinsConfig.h"
#include "game/gameplay/ISkinController.h"
#include "game/hero/EvolveStrategies.h"
#include "game/hero/HeroAnimator.h"
#include "game/hero/HeroBuilder.h"
#include "game/hero/HeroEffectController.h"
#include "game/hero/HeroEvolveController.h"
#include "game/hero/HeroFSM.h"
#include "game/hero/HeroMovementController.h"
#include "game/hero/HeroSplineProjector.h"
#include "game/hero/HeroUiEvolveContorller.h"
#include "game/hero/HeroView.h"

namespace Game::Hero {

using Engine::Scope;

// Wires the hero's scope: parts that already exist are bound as found, the others get factories
// that resolve their dependencies when they run. Movement needs the state machine, the state
// machine needs the animator, and both of those need movement, so the animator and the state
// machine receive a getter for it instead of a reference. The strategy choice is static, which
// lets its factory run without the installer; a version with no case of its own gets the classic
// strategy.
std::unique_ptr<IEvolveStrategy> HeroInstaller::StrategyFor(EVersion version) {
    switch (version) {
    case EVersion::V07:
        return std::make_unique<EvolveStrategyDecrease>();
    case EVersion::V03:
        return std::make_unique<EvolveStrategyUnifiedHealth>();
    default:
        return std::make_unique<EvolveStrategyClassic>();
    }
}

void HeroInstaller::InstallBindings(Scope& scope) {
    // Factories run after this component's call: capture what they need, never `this`.
    Engine::Services& services = GetServices();
    // Resolved during installation, not inside a factory, so the version must already be available
    // in the scope here. The strategy factory below keeps its own copy.
    const EVersion version = scope.Resolve<EVersion>();

    scope.BindFoundInScope<HeroView, IHeroView>();
    scope.BindFoundInScope<HeroBuilder, IHeroBuilder>();
    // The getter delays the lookup of movement until the animator asks for it; resolving it here
    // would close the circle animator, movement, state machine, animator. The getter refers to the
    // scope, so the scope must outlive the animator.
    scope.BindInterfaces<HeroAnimator, Character::IChatacterAnimator>([](Scope& s) {
        return std::make_unique<HeroAnimator>(
            [&s]() -> IHeroMovementController& { return s.Resolve<IHeroMovementController>(); },
            s.Resolve<IHeroBuilder>(), s.Resolve<Configs::AnimationConfig>());
    });
    // Bound by interface alone: movement sees only IHeroBody and does not depend on the component
    // behind it.
    scope.BindFoundInScope<IHeroBody>();
    scope.BindInterfaces<HeroSplineProjector, IHeroSplineProjector>([](Scope& s) {
        return std::make_unique<HeroSplineProjector>(s.Resolve<IHeroView>(), s.Resolve<IPathProjection>());
    });
    // The projector factory above resolves this binding, which works in this order because
    // factories run later.
    scope.BindFoundInScope<IPathProjection>();
    // Capturing the local reference by reference refers to the Services object itself, so the
    // factory stays usable after this function has returned.
    scope.BindInterfaces<HeroMovementController, IHeroMovementController>([&services](Scope& s) {
        return std::make_unique<HeroMovementController>(HeroMovementDependencies{
            s.Resolve<HeroFSM>(), s.Resolve<IHeroBody>(), s.Resolve<Input::IInputState>(),
            s.Resolve<Configs::GameplayConfig>(), s.Resolve<Configs::HeroConfig>(), s.Resolve<ELevelType>(),
            s.Resolve<IHeroBuilder>(), s.Resolve<IHeroSplineProjector>(),
            s.Resolve<Remote::IRemoteConfigsManager>(), s.Resolve<Configs::TrapsConfig>(),
            s.Resolve<Camera::IVirtualCameraController>(), services.Get<Engine::Timers>()});
    });
    // The screen state is looked up with TryResolve and passed on as a pointer, so it may be null;
    // the other four are required.
    scope.BindInterfaces<HeroUiEvolveContorller, HeroUiEvolveContorller>([](Scope& s) {
        return std::make_unique<HeroUiEvolveContorller>(
            s.Resolve<IHeroBuilder>(), s.Resolve<IHeroDataStorage>(), s.Resolve<IHeroView>(),
            s.TryResolve<Engine::ObservableValue<EScreen>>(), s.Resolve<Core::LevelEvents>());
    });
    // Movement is again passed as a getter, because its own factory resolves HeroFSM. Calling the
    // getter while the state machine is still being built would bring the circle back.
    scope.BindInterfacesAndSelf<HeroFSM>([&services](Scope& s) {
        return std::make_unique<HeroFSM>(HeroFSMDependencies{
            s.Resolve<Character::IChatacterAnimator>(), s.Resolve<IHeroView>(),
            s.Resolve<Core::LevelEvents>(), s.Resolve<IHeroDataStorage>(),
            s.Resolve<Configs::GameplayConfig>(), s.Resolve<Configs::HeroConfig>(),
            s.Resolve<Input::IInputState>(), s.Resolve<Configs::TimingsConfig>(), s.Resolve<IHeroBuilder>(),
            s.Resolve<Configs::FinishesConfig>(), s.Resolve<Configs::TrapsConfig>(),
            [&s]() -> IHeroMovementController& { return s.Resolve<IHeroMovementController>(); },
            s.Resolve<Remote::IRemoteConfigsManager>(), services.Get<Engine::Time>(),
            services.Get<Engine::Timers>()});
    });
    scope.BindInterfaces<IEvolveStrategy, IEvolveStrategy>(
        [version](Scope&) { return StrategyFor(version); });
    // Takes the strategy through its interface, so the version is decided in one place and
    // evolution needs no version check to pick it.
    scope.BindInterfacesAndSelf<HeroEvolveController>([](Scope& s) {
        return std::make_unique<HeroEvolveController>(HeroEvolveDependencies{
            s.Resolve<HeroFSM>(), s.Resolve<IHeroView>(), s.Resolve<Core::LevelEvents>(),
            s.Resolve<IHeroDataStorage>(), s.Resolve<Configs::HeroConfig>(), s.Resolve<IHeroBuilder>(),
            s.Resolve<ELevelType>(), s.Resolve<IEvolveStrategy>(), s.Resolve<IHeroFacade>(),
            s.Resolve<Remote::IRemoteConfigsManager>()});
    });
    scope.BindInterfaces<HeroEffectController, HeroEffectController>([](Scope& s) {
        return std::make_unique<HeroEffectController>(s.Resolve<Profiles::GameProfile>(),
                                                      s.Resolve<IHeroView>());
    });
    scope.BindInterfaces<Camera::HeroCameraController, Camera::HeroCameraController>([](Scope& s) {
        const auto* levelType = s.TryResolve<ELevelType>();
        const auto* skins = s.TryResolve<Configs::SkinsConfig>();
        // A bonus level starts the camera on the last skin: with 5 skins the index is 4. Other
        // levels, a missing level type or config, and an empty list give 0; without the empty
        // check the index would be -1.
        const int firstCreature =
            levelType && *levelType == ELevelType::Bonus && skins && !skins->Skins.empty()
                ? int(skins->Skins.size()) - 1
                : 0;
        return std::make_unique<Camera::HeroCameraController>(
            s.Resolve<IHeroDataStorage>(), s.Resolve<Camera::IVirtualCameraController>(),
            s.Resolve<Configs::CameraConfig>(), s.Resolve<Remote::IRemoteConfigsManager>(), firstCreature);
    });
}

} // namespace Game::Hero
