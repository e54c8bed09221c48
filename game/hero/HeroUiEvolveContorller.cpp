// Bar height, fill, max state and visibility.
#include "game/hero/HeroUiEvolveContorller.h"

namespace Game::Hero {

// Ties the evolve bar to its sources by subscriptions alone: the current skin sets its height, the
// evolve rate its fill and max mark, and the screen its visibility. Without a screen, the level's
// start and end signals show and hide it. All subscriptions last until Dispose.
void HeroUiEvolveContorller::Initialize() {
    _lifetimeDisposables += _heroBuilder.Current().Subscribe([this](IHeroSkin* skin) {
        if (skin) {
            _heroView.SetUiEvolveHeight(skin->SkinHeght());
        }
    });
    _lifetimeDisposables += _heroDataStorage.EvolveRate().Subscribe([this](float rate) {
        _heroView.SetUiEvolveRate(rate);
        // Never reset within the level.
        if (rate == 1.f && _heroDataStorage.EvolutionNumber().Value() >= _heroBuilder.MaxIndex()) {
            // The evolution number is read only when the rate notifies. With MaxIndex 3, a full
            // rate at number 2 leaves the mark off.
            _heroView.SetUiEvolveSetMaxState(true);
        }
    });
    if (_screen) {
        _lifetimeDisposables += _screen->Subscribe([this](EScreen screen) {
            _heroView.SetUiEvolveActive(screen == EScreen::Gameplay || screen == EScreen::BonusLevel);
        });
    } else {
        _heroView.SetUiEvolveActive(false);
        _lifetimeDisposables +=
            _levelEvents.OnLevelStarted.Subscribe([this] { _heroView.SetUiEvolveActive(true); });
        _lifetimeDisposables +=
            _levelEvents.OnLevelEnded.Subscribe([this](bool) { _heroView.SetUiEvolveActive(false); });
    }
}

} // namespace Game::Hero
