// Keeps the display's multiplier badge on the level's score multiplier while the level runs. The
// finishes write the multiplier as a plain number, so it is looked at once a frame; when the
// level ends the badge goes, and the win screen shows what was reached.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"

namespace Game::Core {
class LevelEvents;
}
namespace Game::Score {
class IScoreDataStorage;
}

namespace Game::Ui {

class IUiHudView;

class HudScoreMultiplierController final : public Engine::IInitializable,
                                           public Engine::ITickable,
                                           public Engine::IDisposable {
public:
    HudScoreMultiplierController(Score::IScoreDataStorage& scoreDataStorage, IUiHudView& hudView,
                                 Core::LevelEvents& levelEvents)
        : _scoreDataStorage(scoreDataStorage), _hudView(hudView), _levelEvents(levelEvents) {}

    void Initialize() override;
    void Tick() override;
    void Dispose() override { _lifetimeDisposables.Clear(); }

private:
    Score::IScoreDataStorage& _scoreDataStorage;
    IUiHudView& _hudView;
    Core::LevelEvents& _levelEvents;
    Engine::SubscriptionBag _lifetimeDisposables;
    float _shown = 1.f;
    bool _levelEnded = false;
};

} // namespace Game::Ui
