// Screen changes on level events and on request.
#include "game/ui/navigation/UiNavigator.h"

#include "engine/time/Timers.h"
#include "game/configs/TimingsConfig.h"
#include "game/core/LevelEvents.h"

namespace Game::Ui {

// Keeps the current screen kind and switches the registered pages to match it. Initialize ties
// level events to Open, and the two results go through OpenAfter, whose timers wait in
// _pendingOpens. The events and timers call back into this object, so Dispose drops both. The
// entries of _screens are used unchecked and must not be null.
UiNavigator::UiNavigator(std::vector<IUiScreen*> screens, Core::LevelEvents& levelEvents,
                         const Configs::TimingsConfig& timingsConfig, Engine::Timers& timers)
    : _screens(std::move(screens)), _levelEvents(levelEvents), _timingsConfig(timingsConfig),
      _timers(timers) {}

void UiNavigator::Initialize() {
    _lifetimeDisposables += _levelEvents.OnLevelLoaded.Subscribe([this] {
        _pendingOpens.Clear();
        Open(EScreen::MainMenu);
    });
    _lifetimeDisposables += _levelEvents.OnLevelEnded.Subscribe([this](bool won) {
        if (won) {
            OpenAfter(EScreen::Win, _timingsConfig.WinDelay);
        } else {
            OpenAfter(EScreen::Fail, _timingsConfig.LoseDelay);
        }
    });
    _lifetimeDisposables += _levelEvents.OnBattleStarted.Subscribe([this] { Open(EScreen::Battle); });
    _lifetimeDisposables +=
        _levelEvents.OnOverclockingStarted.Subscribe([this] { Open(EScreen::Overclocking); });
    _lifetimeDisposables += _levelEvents.OnOverclockingEnded.Subscribe([this] { Open(EScreen::Gameplay); });
}

void UiNavigator::Dispose() {
    _pendingOpens.Clear();
    _lifetimeDisposables.Clear();
}

void UiNavigator::OpenAfter(EScreen screen, float seconds) {
    _pendingOpens += _timers.After(seconds, [this, screen] { Open(screen); });
}

bool UiNavigator::HasScreen(EScreen screen) const {
    for (const IUiScreen* s : _screens) {
        if (s->Screen() == screen) {
            return true;
        }
    }
    return false;
}

// The kind is stored before any page is switched, so a page's OnOpened handler already reads the
// new value from Screen(). Opening the current kind again shows its page again and fires OnOpened
// once more. A kind no page has still becomes current, with every page hidden.
void UiNavigator::Open(EScreen screen) {
    _screen = screen;
    for (IUiScreen* s : _screens) {
        s->ShowHide(s->Screen() == screen);
    }
}

} // namespace Game::Ui
