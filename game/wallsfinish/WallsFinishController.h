// The walls finish: a row of walls labelled with WallsRewardMultiplier. After the overclocking
// phase the hero runs through them with a damage budget (its damage and evolution, times the
// scaler value the player stopped on); every broken wall raises the score multiplier to its
// value and costs FinishWallDamage; when the budget is gone, or the last wall is broken, the hero
// stops and the level is won.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

#include <memory>
#include <vector>

namespace Engine {
class Time;
class Timers;
} // namespace Engine
namespace Game::Camera {
class IVirtualCameraController;
}
namespace Game::Configs {
struct FinishesConfig;
struct GameplayConfig;
struct TrapsConfig;
} // namespace Game::Configs
namespace Game::Core {
class LevelEvents;
}
namespace Game::Hero {
class IHeroDataStorage;
class IHeroFacade;
} // namespace Game::Hero
namespace Game::Score {
class IScoreDataStorage;
}
namespace Game::Ui {
class IUiOverclockingScreen;
}

namespace Game::WallsFinish {

class IFinishWall;

struct WallsFinishDependencies {
    const Configs::GameplayConfig& gameplayConfig;
    Score::IScoreDataStorage& scoreDataStorage;
    Hero::IHeroDataStorage& heroDataStorage;
    Ui::IUiOverclockingScreen* uiOverclocking; // none: no screen to stop or flash
    const Configs::TrapsConfig& trapsConfig;
    Core::LevelEvents& levelEvents;
    const Configs::FinishesConfig& finishesConfig;
    Camera::IVirtualCameraController* cameraController; // none: the camera stays
    Engine::Timers& timers;
    Engine::Time& time;
};

class WallsFinishController final : public Engine::Component, public Engine::IInjectable {
public:
    // The nearest integer, a half going to the even neighbour (2.5 → 2, 3.5 → 4, -2.5 → -2).
    static int RoundHalfToEven(float value);
    // The hero's damage against the walls: its damage and its evolution bonus, each product
    // rounded on its own.
    static int HeroWallDamage(const Configs::FinishesConfig& finishes, int heroDamage, int evolutionNumber);

    template <class V> void Visit(V& v) { v("_walls", _walls); }

    void Inject(Engine::Scope& scope) override;
    // Labels the walls (the objects of _walls carrying a FinishWall) and listens to them.
    void Construct(const WallsFinishDependencies& dependencies);

    // The hero has reached the finish: it runs at the walls' speed and its overclocking's end
    // starts the run through the walls.
    void Initialize(Hero::IHeroFacade& hero);

    int RemainingHeroDamage() const { return _remainingHeroDamage; }
    bool RunStarted() const { return _runStarted; }
    bool Ended() const { return _ended; }
    // Seconds of game time between two flashes of the chosen sector, and before the win.
    float FlashWait() const { return _waitForSectorFlashing; }
    float EndWait() const { return _waitForEndLevel; }
    bool Constructed() const { return _d != nullptr; }

protected:
    void OnDestroy() override;

private:
    std::vector<IFinishWall*> Walls() const;
    void SetWallsFinish(bool considerMultiplier);
    void StartClosing();
    void WallBroken(int order);
    void EndRun();
    void LightHapticPulse();

    std::vector<Engine::ObjectRef> _walls;
    std::unique_ptr<WallsFinishDependencies> _d;
    Hero::IHeroFacade* _hero = nullptr;
    int _remainingHeroDamage = 0;
    float _waitForSectorFlashing = 0.f;
    float _waitForEndLevel = 0.f;
    // The highest order of a labelled wall: breaking it ends the run whatever budget is left,
    // since nothing beyond it could stop the hero.
    int _lastWallOrder = -1;
    bool _runStarted = false;
    bool _ended = false;
    Engine::SubscriptionBag _wallSubscriptions;
    Engine::Subscription _overclockingEnded;
    Engine::Subscription _closingRoutine;
    Engine::Subscription _endRoutine;
};

} // namespace Game::WallsFinish
