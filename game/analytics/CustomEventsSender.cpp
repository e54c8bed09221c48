// Level numbering of the reports: the level list repeats, so a profile level number maps to a
// position in the list (1-based) and a loop count.
#include "game/analytics/CustomEventsSender.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/analytics/GameplayAnalytics.h"
#include "game/analytics/RoundHalfToEven.h"
#include "game/configs/LevelsConfig.h"
#include "game/core/ILevelControllerProxy.h"
#include "game/core/LevelEvents.h"
#include "game/profiles/IGameProfileController.h"

#include <algorithm>

namespace Game::Analytics {

// Listens for level starts and ends and passes them to GameplayAnalytics as reports. A start works
// out the list position and loop from the profile; an end sends only the result and percentage,
// since GameplayAnalytics remembers the level fields of the last start. Events are heard from
// Initialize until Dispose clears the subscriptions.
CustomEventsSender::CustomEventsSender(Profiles::IGameProfileController& gameProfileController,
                                       GameplayAnalytics& gameplayAnalytics, Core::LevelEvents& levelEvents,
                                       const Configs::LevelsConfig& levelsConfig,
                                       Core::ILevelControllerProxy& levelControllerProxy)
    : _gameProfileController(gameProfileController), _gameplayAnalytics(gameplayAnalytics),
      _levelEvents(levelEvents), _levelsConfig(levelsConfig), _levelControllerProxy(levelControllerProxy) {}

void CustomEventsSender::Initialize() {
    _lifetimeDisposables += _levelEvents.OnLevelStarted.Subscribe([this] { OnLevelStarted(); });
    _lifetimeDisposables += _levelEvents.OnLevelEnded.Subscribe([this](bool isWin) { OnLevelEnded(isWin); });
}

void CustomEventsSender::Dispose() {
    _lifetimeDisposables.Clear();
}

void CustomEventsSender::OnLevelStarted() {
    const int count = int(_levelsConfig.Levels.size());
    // The count is the divisor below, so an empty list must leave here.
    if (count == 0) {
        Engine::Log::Error("level_start not reported: LevelsConfig.Levels is empty");
        return;
    }
    // Counting from zero keeps the last level in its own loop: with 10 levels, level 10 gives
    // position 10 of loop 1, and level 11 gives position 1 of loop 2.
    const int n = _gameProfileController.GetGameProfile().LevelNumber - 1;
    const int levelNumber = n % count + 1;
    const int levelLoop = n / count + 1;
    _gameplayAnalytics.SendLevelStartEvent(levelNumber, levelLoop, Engine::Format("Level_{0}", levelNumber));
}

int CustomEventsSender::FinishProgress(bool isWin, float levelProgress) {
    if (isWin) {
        return 100;
    }
    // A progress of 0.125 becomes 12.5 and rounds to 12. Clamping comes before the cast, so an
    // oversized value cannot overflow int.
    return int(std::clamp(RoundHalfToEven(double(levelProgress) * 100.0), 0.0, 100.0));
}

void CustomEventsSender::OnLevelEnded(bool isWin) {
    float progress = 0.f;
    if (!isWin) {
        // Only a loss needs the controller, as a win reports 100 whatever the progress.
        if (Core::ILevelController* controller = _levelControllerProxy.LevelController()) {
            progress = controller->Progress();
        } else {
            Engine::Log::Warning("level_finish: no level controller is registered; progress reported as 0");
        }
    }
    _gameplayAnalytics.SendLevelFinishEvent(isWin ? "win" : "lose", FinishProgress(isWin, progress));
}

} // namespace Game::Analytics
