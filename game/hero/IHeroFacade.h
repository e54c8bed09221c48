// The hero's single entry point for the rest of the level: track objects, enemies, finishes,
// cameras and the interface act on the hero only through it.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Signal.h"

namespace Engine {
// An abstract boundary: callers hold this type and need neither the hero's component nor its
// parts. Test food finds it by walking up from a touched collider, while the test level starter
// resolves it from the scope. Requests go in through the methods, and results come back through
// the three signals at the end.
class Transform;
}

namespace Game::Hero {

class IHeroFacade {
public:
    virtual ~IHeroFacade() = default;
    virtual float LevelProgress() const = 0;
    virtual Engine::Transform& Transform() const = 0;
    virtual Engine::Vec3 Position() const = 0;
    virtual bool InRage() const = 0;
    virtual bool InStun() const = 0;
    virtual bool IsDead() const = 0;
    virtual void Jump(Engine::Vec3 endPosition) = 0;
    // Rage comes first, then health; both are int, so swapped arguments still compile.
    virtual void ConsumeItem(int rage, int health) = 0;
    virtual void ConsumeBonusItem(int money) = 0;
    virtual void DecreaseExperience(float amount) = 0;
    virtual void IncreaseRage(int amount) = 0;
    virtual float GetModelHeight() const = 0;
    virtual void TakeDamage(float damage) = 0;
    virtual void InvertSpeed(float speed, float acceleration, float duration) = 0;
    virtual void SetBattleTarget(Engine::Vec3 position) = 0;
    virtual void SetDevolutionBehavior(bool isDevolution) = 0;
    virtual void SetOverclockingBehavior() = 0;
    virtual void SetWallsFinishBehavior(bool isWallsFinish) = 0;
    virtual float GetCurrentStageHealth() const = 0;
    virtual void SwitchRageState(bool rage) = 0;
    virtual void SwitchIceBridgeWalkEffect(bool play) = 0;
    virtual void SetWallStun() = 0;
    // False lets the hero run: the test level starter passes it right after firing the level
    // start.
    virtual void StopHero(bool isStop) = 0;
    virtual void ReplaceCurrentSkinToAdvanced() = 0;
    // Returned by non-const reference, as are the two signals below.
    virtual Engine::Signal<int>& OnDealtEnemyDamage() = 0;
    virtual Engine::Signal<bool>& OnOverclockingEnded() = 0;
    virtual Engine::Signal<int>& OnPickedUpDiamond() = 0;
};

} // namespace Game::Hero
