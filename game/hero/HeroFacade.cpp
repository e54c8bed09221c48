// Each operation of the hero's facade, passed on to the service that owns it.
#include "game/hero/HeroFacade.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/di/Scope.h"

#include <cmath>

namespace Game::Hero {

// Gives other code a single entry point to the hero and keeps almost no state of its own. Inject
// resolves the services from the scope and hands them to Construct; until then each operation that
// reaches them through D stops at the assertion. Most calls go straight to the movement
// controller, state machine, view or builder. Food, rage and damage are instead written to
// observable values in the data storage, where HeroEvolveController and HeroFSM react to them.
void HeroFacade::Inject(Engine::Scope& scope) {
    Construct({scope.Resolve<IHeroMovementController>(), scope.Resolve<IHeroDataStorage>(),
               scope.Resolve<HeroFSM>(), scope.Resolve<IHeroView>(), scope.Resolve<IHeroBuilder>(),
               scope.TryResolve<IHeroScore>(), scope.Resolve<Configs::FinishesConfig>(),
               scope.Resolve<Remote::IRemoteConfigsManager>()});
}

void HeroFacade::Construct(HeroFacadeDependencies dependencies) {
    _d.emplace(dependencies);
}

HeroFacadeDependencies& HeroFacade::D() const {
    HATCHLING_ASSERT(_d.has_value(), "HeroFacade used before its scope injected it");
    // Const queries also need the services' non-const members, and inside a const method the
    // optional is const too, hence the cast.
    return const_cast<HeroFacadeDependencies&>(*_d);
}

int HeroFacade::ScaledRage(int amount) const {
    // Truncated towards zero, as every rage amount.
    return int(std::trunc(D().remoteConfigsManager.RageMultiplier() * float(amount)));
}

float HeroFacade::LevelProgress() const {
    return D().heroMovementController.LevelProgress();
}
Engine::Vec3 HeroFacade::Position() const {
    return D().heroView.Position();
}
bool HeroFacade::InRage() const {
    return D().heroFsm.InRageState.Value();
}
bool HeroFacade::InStun() const {
    return D().heroFsm.State() == EHeroState::WallStun;
}
bool HeroFacade::IsDead() const {
    return D().heroFsm.State() == EHeroState::Dead;
}
void HeroFacade::Jump(Engine::Vec3 endPosition) {
    D().heroMovementController.Jump(endPosition);
}

void HeroFacade::ConsumeItem(int rage, int health) {
    auto& data = D().heroDataStorage;
    // This write notifies HeroEvolveController, which may evolve the hero or end the level before
    // the rage below is added.
    data.HealthPoints() = data.HealthPoints().Value() + float(health);
    if (D().remoteConfigsManager.IsRageActivated()) {
        data.RagePoints() = data.RagePoints().Value() + ScaledRage(rage);
    }
}

void HeroFacade::ConsumeBonusItem(int money) {
    // The score store is resolved as optional, so it may be null. The pickup signal fires in
    // either case.
    if (IHeroScore* score = D().scoreDataStorage) {
        score->AdditionalLevelScore() = score->AdditionalLevelScore().Value() + money;
    } else {
        Engine::Log::Warning("Hero: {0} bonus money picked up, but the level has no score store", money);
    }
    _onPickedUpDiamond.Fire(money);
}

void HeroFacade::DecreaseExperience(float amount) {
    auto& health = D().heroDataStorage.HealthPoints();
    // No lower limit is applied here; the evolve strategy decides what a low or negative health
    // means.
    health = health.Value() - amount;
}

void HeroFacade::IncreaseRage(int amount) {
    if (D().remoteConfigsManager.IsRageActivated()) {
        auto& rage = D().heroDataStorage.RagePoints();
        rage = rage.Value() + ScaledRage(amount);
    }
}

float HeroFacade::GetModelHeight() const {
    IHeroSkin* skin = D().heroBuilder.Current().Value();
    // Without a current skin the height is 0, so callers need no null check of their own.
    return skin ? skin->SkinHeght() : 0.f;
}

void HeroFacade::TakeDamage(float damage) {
    auto& health = D().heroDataStorage.BattleHealthPoints();
    // At zero or below, the state machine's subscription ends the level as lost.
    health = health.Value() - damage;
}

void HeroFacade::InvertSpeed(float speed, float acceleration, float duration) {
    // Callers pass the speed as a positive number: 8 becomes -8 and drives the hero backwards.
    D().heroMovementController.SetSpeedTemporary(-speed, acceleration, duration);
}

void HeroFacade::SetBattleTarget(Engine::Vec3 position) {
    D().heroMovementController.StopOnBattleTarget(position);
}

void HeroFacade::SetDevolutionBehavior(bool isDevolution) {
    // This flag also makes HeroEvolveController switch to its decreasing strategy, so health
    // changes follow other rules from here on.
    D().heroDataStorage.SetIsDevolutionFinal(isDevolution);
    D().heroMovementController.SetFinishSpeed(isDevolution, D().finishesConfig.DevolutionFinishSpeed);
}

void HeroFacade::SetOverclockingBehavior() {
    // Entering again would restart the countdown and prolong the overclocking.
    if (D().heroFsm.State() != EHeroState::Overclocking) {
        D().heroFsm.Enter(EHeroState::Overclocking);
    }
}

void HeroFacade::SetWallsFinishBehavior(bool isWallsFinish) {
    D().heroMovementController.SetFinishSpeed(isWallsFinish, D().finishesConfig.WallsFinishSpeed);
}

float HeroFacade::GetCurrentStageHealth() const {
    // This is the health that food raises and evolution uses, not the battle health that
    // TakeDamage lowers.
    return D().heroDataStorage.HealthPoints().Value();
}

void HeroFacade::SwitchRageState(bool rage) {
    D().heroFsm.SetRageState(rage);
}

void HeroFacade::SwitchIceBridgeWalkEffect(bool play) {
    D().heroView.SwitchIceBridgeWalkEffect(play);
}

void HeroFacade::SetWallStun() {
    // A second wall while still thrown back would be a repeated entry.
    if (D().heroFsm.State() != EHeroState::WallStun) {
        D().heroFsm.Enter(EHeroState::WallStun);
    }
}

void HeroFacade::StopHero(bool isStop) {
    D().heroMovementController.SetIsKinematic(isStop);
    // Movement parameters are reset only on stopping; letting the hero go again just lifts the
    // kinematic mode.
    if (isStop) {
        D().heroMovementController.ResetParams();
    }
}

void HeroFacade::ReplaceCurrentSkinToAdvanced() {
    D().heroBuilder.ReplaceCurrentSkinToAdvanced();
}

Engine::Signal<int>& HeroFacade::OnDealtEnemyDamage() {
    // Hands out the state machine's own signal, so a subscription made here is attached to the
    // machine, not to the facade.
    return D().heroFsm.OnDealtEnemyDamage;
}

Engine::Signal<bool>& HeroFacade::OnOverclockingEnded() {
    return D().heroFsm.OnOverclockingEnded;
}

} // namespace Game::Hero
