// Keeps the display's level-coins badge on the coins picked up in this level while it runs;
// when the level ends the badge goes (the win screen's reward holds them).
#pragma once

#include "engine/core/Subscription.h"
#include "engine/di/Lifecycle.h"

namespace Game::Core {
class LevelEvents;
}
namespace Game::Hero {
class IHeroScore;
}

namespace Game::Ui {

class IUiHudView;

class HudLevelCoinsController final : public Engine::IInitializable, public Engine::IDisposable {
public:
    HudLevelCoinsController(Hero::IHeroScore& score, IUiHudView& hudView, Core::LevelEvents& levelEvents)
        : _score(score), _hudView(hudView), _levelEvents(levelEvents) {}

    void Initialize() override;
    void Dispose() override { _lifetimeDisposables.Clear(); }

private:
    Hero::IHeroScore& _score;
    IUiHudView& _hudView;
    Core::LevelEvents& _levelEvents;
    Engine::SubscriptionBag _lifetimeDisposables;
    bool _levelEnded = false;
};

} // namespace Game::Ui
