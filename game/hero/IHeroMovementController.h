// How the hero runs: speed rate for the run animation, progress along the level, jumps, speed
// changes, the battle stop, the wall push and the body switches.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/ObservableValue.h"

namespace Game::Hero {

class IHeroMovementController {
public:
    virtual ~IHeroMovementController() = default;
    virtual const Engine::ObservableValue<float>& SpeedRate() const = 0;
    virtual float LevelProgress() const = 0;
    virtual void Jump(Engine::Vec3 finishPosition) = 0;
    virtual void SetSpeedTemporary(float speed, float acceleration, float duration) = 0;
    virtual void StopOnBattleTarget(Engine::Vec3 position) = 0;
    virtual void SetFinishSpeed(bool isFinish, float speed) = 0;
    virtual void AddForceZ(float forceZ) = 0;
    virtual void SetIsKinematic(bool isKinematic) = 0;
    virtual void ResetParams() = 0;
};

} // namespace Game::Hero
