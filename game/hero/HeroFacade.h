// The hero's entry point for the rest of the level. A component on the hero object; it takes
// the hero scope's services when the scope injects it.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "game/configs/FinishesConfig.h"
#include "game/hero/HeroFSM.h"
#include "game/hero/IHeroBuilder.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/hero/IHeroFacade.h"
#include "game/hero/IHeroMovementController.h"
#include "game/hero/IHeroScore.h"
#include "game/hero/IHeroView.h"
#include "game/remote/IRemoteConfigsManager.h"

#include <optional>

namespace Game::Hero {

// Gathers the hero's services behind a single component, so level code can read the hero's state
// and act on it through one interface. The services arrive together in this struct, stay in the
// component, and are reached from its methods through one private accessor. They are held by
// reference or pointer and not owned, so each has to outlive the facade.
struct HeroFacadeDependencies {
    IHeroMovementController& heroMovementController;
    IHeroDataStorage& heroDataStorage;
    HeroFSM& heroFsm;
    IHeroView& heroView;
    IHeroBuilder& heroBuilder;
    // The one service that may be null, hence a pointer among references; check it before use.
    IHeroScore* scoreDataStorage; // none until the level binds its score store
    const Configs::FinishesConfig& finishesConfig;
    Remote::IRemoteConfigsManager& remoteConfigsManager;
};

class HeroFacade final : public Engine::Component, public IHeroFacade, public Engine::IInjectable {
public:
    void Inject(Engine::Scope& scope) override;
    void Construct(HeroFacadeDependencies dependencies);

    float LevelProgress() const override;
    // Needs none of the injected services, so it works before injection too.
    Engine::Transform& Transform() const override { return GetTransform(); }
    Engine::Vec3 Position() const override;
    bool InRage() const override;
    bool InStun() const override;
    bool IsDead() const override;
    void Jump(Engine::Vec3 endPosition) override;
    void ConsumeItem(int rage, int health) override;
    void ConsumeBonusItem(int money) override;
    void DecreaseExperience(float amount) override;
    void IncreaseRage(int amount) override;
    float GetModelHeight() const override;
    void TakeDamage(float damage) override;
    void InvertSpeed(float speed, float acceleration, float duration) override;
    void SetBattleTarget(Engine::Vec3 position) override;
    void SetDevolutionBehavior(bool isDevolution) override;
    void SetOverclockingBehavior() override;
    void SetWallsFinishBehavior(bool isWallsFinish) override;
    float GetCurrentStageHealth() const override;
    void SwitchRageState(bool rage) override;
    void SwitchIceBridgeWalkEffect(bool play) override;
    void SetWallStun() override;
    void StopHero(bool isStop) override;
    void ReplaceCurrentSkinToAdvanced() override;
    Engine::Signal<int>& OnDealtEnemyDamage() override;
    Engine::Signal<bool>& OnOverclockingEnded() override;
    // The signal is a member of the facade itself, so the returned reference lasts only as long as
    // the component.
    Engine::Signal<int>& OnPickedUpDiamond() override { return _onPickedUpDiamond; }

private:
    HeroFacadeDependencies& D() const;
    int ScaledRage(int amount) const;

    // Empty until the services are supplied. The struct has reference members, so it can be
    // neither default-constructed nor assigned; the optional allows the late start and has to be
    // filled with emplace.
    std::optional<HeroFacadeDependencies> _d;
    Engine::Signal<int> _onPickedUpDiamond;
};

} // namespace Game::Hero
