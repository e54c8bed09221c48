/*
 * Runs the stretch in which the hero spends a damage budget on numbered walls. Construct numbers
 * and labels the walls and subscribes to their breaking; Initialize, which needs Construct to have
 * run, hooks the end of the hero's overclocking. That signal sets the budget, switches the camera
 * and starts a timed closing of the overclocking screen; broken walls then draw on the budget
 * until EndRun stops the hero and schedules the win. A null _d marks a scene without a level, and
 * _ended shuts out signals that come after the finish.
 */
#include "game/wallsfinish/WallsFinishController.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "game/camera/IVirtualCameraController.h"
#include "game/configs/FinishesConfig.h"
#include "game/configs/GameplayConfig.h"
#include "game/configs/TrapsConfig.h"
#include "game/core/LevelEvents.h"
#include "game/hero/IHeroDataStorage.h"
#include "game/hero/IHeroFacade.h"
#include "game/score/IScoreDataStorage.h"
#include "game/ui/overclocking/IUiOverclockingScreen.h"
#include "game/wallsfinish/FinishWall.h"

#include <algorithm>
#include <cmath>

namespace Game::WallsFinish {

// Splits the value into its floor and a fraction from 0 up to 1, so negatives need no case of
// their own: -2.5 has floor -3 and fraction 0.5, fmod(-3, 2) is -1 and not 0, so the result is -3
// + 1 = -2. The result must fit an int.
int WallsFinishController::RoundHalfToEven(float value) {
    const double v = double(value);
    const double floor = std::floor(v);
    const double fraction = v - floor;
    if (fraction > 0.5) {
        return int(floor + 1.0);
    }
    if (fraction < 0.5) {
        return int(floor);
    }
    return std::fmod(floor, 2.0) == 0.0 ? int(floor) : int(floor + 1.0);
}

int WallsFinishController::HeroWallDamage(const Configs::FinishesConfig& finishes, int heroDamage,
                                          int evolutionNumber) {
    // Two roundings can differ from one over the sum: with both multipliers at 0.5, damage 5 and
    // evolution 1 give 2.5 → 2 and 0.5 → 0, so 2, where rounding the sum 3.0 would give 3.
    return RoundHalfToEven(finishes.OverclockingHeroDamageMultiplier * float(heroDamage)) +
           RoundHalfToEven(finishes.WallsEvolutionBonusMultiplier * float(evolutionNumber));
}

void WallsFinishController::Inject(Engine::Scope& scope) {
    auto* gameplay = scope.TryResolve<Configs::GameplayConfig>();
    auto* score = scope.TryResolve<Score::IScoreDataStorage>();
    auto* heroData = scope.TryResolve<Hero::IHeroDataStorage>();
    auto* traps = scope.TryResolve<Configs::TrapsConfig>();
    auto* events = scope.TryResolve<Core::LevelEvents>();
    auto* finishes = scope.TryResolve<Configs::FinishesConfig>();
    auto* timers = GetServices().Find<Engine::Timers>();
    auto* time = GetServices().Find<Engine::Time>();
    // The screen and the camera are left out of this check because the code below copes without
    // them. Returning here leaves _d null, which Initialize tests before it touches the hero.
    if (!gameplay || !score || !heroData || !traps || !events || !finishes || !timers || !time) {
        Engine::Log::Info("WallsFinishController on '{0}': not in a level with a hero; the walls do nothing",
                          Object().Name());
        return;
    }
    Construct({*gameplay, *score, *heroData, scope.TryResolve<Ui::IUiOverclockingScreen>(), *traps, *events,
               *finishes, scope.TryResolve<Camera::IVirtualCameraController>(), *timers, *time});
}

std::vector<IFinishWall*> WallsFinishController::Walls() const {
    std::vector<IFinishWall*> walls;
    for (const Engine::ObjectRef& ref : _walls) {
        auto* wall = ref ? ref.Get()->GetComponent<FinishWall>() : nullptr;
        if (!wall) {
            Engine::Log::Error("WallsFinishController on '{0}': /_walls/{1}: no FinishWall", Object().Name(),
                               walls.size());
        }
        // A null goes into the list too, so that a wall's position still matches its order and its
        // entry in WallsRewardMultiplier.
        walls.push_back(wall);
    }
    return walls;
}

void WallsFinishController::Construct(const WallsFinishDependencies& dependencies) {
    // Dropped first, so that a second Construct does not leave a wall subscribed twice and
    // charging the budget twice.
    _wallSubscriptions.Clear();
    _d = std::make_unique<WallsFinishDependencies>(dependencies);
    _lastWallOrder = -1;
    const std::vector<IFinishWall*> walls = Walls();
    const std::vector<float>& values = _d->gameplayConfig.WallsRewardMultiplier;
    // The shorter list sets the end: with 10 walls and 8 values, walls 8 and 9 get no label and no
    // subscription, and _lastWallOrder stops at 7.
    for (size_t i = 0; i < walls.size() && i < values.size(); ++i) {
        if (!walls[i]) {
            continue;
        }
        walls[i]->SetOrder(int(i));
        walls[i]->SetValue(values[i]);
        _wallSubscriptions += walls[i]->OnWallBroken().Subscribe([this](int order) { WallBroken(order); });
        _lastWallOrder = int(i);
    }
}

void WallsFinishController::Initialize(Hero::IHeroFacade& hero) {
    if (!_d) {
        Engine::Log::Error("WallsFinishController on '{0}': reached outside a level; the walls do nothing",
                           Object().Name());
        return;
    }
    _hero = &hero;
    hero.SetWallsFinishBehavior(true);
    const Configs::FinishesConfig& finishes = _d->finishesConfig;
    // With a flashing duration of 1.5, a scale of 0.2 and 3 flashes, each wait is 1.5 * 0.2 / 3 =
    // 0.1 game seconds, which last 0.5 real seconds at that scale.
    const float scale = finishes.TimeScaleInOverclocking;
    // Game time, which runs at the overclocking's scale while the sector flashes.
    _waitForSectorFlashing = finishes.FlashingCount > 0
                                 ? finishes.SectorFlashingDuration * scale / float(finishes.FlashingCount)
                                 : 0.f;
    _waitForEndLevel = finishes.EndLevelDelay * scale;
    _overclockingEnded =
        hero.OnOverclockingEnded().Subscribe([this](bool stopped) { SetWallsFinish(stopped); });
}

void WallsFinishController::SetWallsFinish(bool considerMultiplier) {
    if (_ended) {
        return;
    }
    _runStarted = true;
    if (_d->cameraController) {
        _d->cameraController->ActivateCamera(EVirtualCamera::WallsFinish);
        _d->cameraController->SetHeroFollow(); // the run's camera frames the hero too
    }
    const int damage = HeroWallDamage(_d->finishesConfig, _d->heroDataStorage.HeroDamage().Value(),
                                      _d->heroDataStorage.EvolutionNumber().Value());
    // Damage 30 with a multiplier of 3 gives a budget of 90; without the tap, or without a screen
    // to read, it stays 30. StartClosing reads the flash wait while building its routine, so the
    // wait has to be settled before that call.
    if (considerMultiplier && _d->uiOverclocking) {
        _remainingHeroDamage = damage * _d->uiOverclocking->GetMultiplier();
    } else {
        _remainingHeroDamage = damage;
        // The time ran out: the sector flashes pass one frame apart.
        _waitForSectorFlashing = 0.f;
    }
    LightHapticPulse();
    StartClosing();
    Engine::Log::Info("BEFORE: {0}", damage);
    Engine::Log::Info("AFTER: {0}", _remainingHeroDamage);
}

void WallsFinishController::StartClosing() {
    // Stopped in the frame the player tapped, so the arrow shows what was read.
    if (_d->uiOverclocking) {
        _d->uiOverclocking->StopScaler();
        _d->uiOverclocking->SetNeededSector();
    }
    Engine::Routine routine;
    for (int i = 0; i < _d->finishesConfig.FlashingCount; ++i) {
        routine.Do([this] {
            if (_d->uiOverclocking) {
                _d->uiOverclocking->SwitchSectorFlash();
            }
        });
        if (_waitForSectorFlashing > 0.f) {
            routine.Wait(_waitForSectorFlashing);
        } else {
            // A wait of nothing still lets a frame pass, so each flash is seen for one frame.
            auto frame = std::make_shared<uint64_t>(0);
            // The frame number is taken when this step runs, not when the routine is built, and is
            // shared with the next step: stored as 120, it lets the routine go on at 121.
            routine.Do([this, frame] { *frame = _d->time.FrameCount(); });
            routine.WaitUntil([this, frame] { return _d->time.FrameCount() > *frame; });
        }
    }
    routine.Do([this] {
        _d->levelEvents.OnOverclockingEnded.Fire();
        _d->time.SetTimeScale(1.f);
    });
    _closingRoutine = _d->timers.Start(std::move(routine));
}

void WallsFinishController::WallBroken(int order) {
    const std::vector<float>& values = _d->gameplayConfig.WallsRewardMultiplier;
    if (_ended || order < 0 || size_t(order) >= values.size()) {
        return;
    }
    Score::IScoreDataStorage& score = _d->scoreDataStorage;
    score.SetScoreMultiplier(std::max(values[size_t(order)], score.ScoreMultiplier()));
    // The cost is cut, not rounded: 1.5 * 5 = 7.5 costs 7. A budget of 20 then goes 13, 6, -1, and
    // the third wall ends the run.
    _remainingHeroDamage -=
        int(_d->finishesConfig.WallDamageMultiplier * float(_d->trapsConfig.FinishWallDamage));
    LightHapticPulse();
    if (_remainingHeroDamage <= 0 || order == _lastWallOrder) {
        if (_remainingHeroDamage > 0) {
            Engine::Log::Info(
                "Walls finish: the last wall is broken with {0} damage left; the hero stops there",
                _remainingHeroDamage);
        }
        EndRun();
    }
}

void WallsFinishController::EndRun() {
    // Set before the hero is stopped, so a wall it still runs into changes neither the score nor
    // the budget.
    _ended = true;
    if (_hero) {
        _hero->StopHero(true);
        _hero->SetWallsFinishBehavior(false);
    }
    if (_d->cameraController) {
        _d->cameraController->ActivateCamera(EVirtualCamera::WallsFinishEnded);
        _d->cameraController->SetHeroFollow(); // the run's camera frames the hero too
    }
    _endRoutine = _d->timers.Start(Engine::Routine().Wait(_waitForEndLevel).Do([this] {
        // The level may have ended some other way during the wait; it is then not ended again as a
        // win.
        if (!_d->levelEvents.LevelEnded()) {
            _d->levelEvents.EndLevel(true);
        }
    }));
    Engine::Log::Info("Walls finish: score multiplier {0}", _d->scoreDataStorage.ScoreMultiplier());
}

void WallsFinishController::LightHapticPulse() {
    if (auto* haptics = GetServices().Find<Engine::Haptics>()) {
        haptics->LightPulse();
    }
}

void WallsFinishController::OnDestroy() {
    // The callbacks and routines capture this, so they must not outlive the component.
    _wallSubscriptions.Clear();
    _overclockingEnded.Release();
    _closingRoutine.Release();
    _endRoutine.Release();
}

} // namespace Game::WallsFinish
