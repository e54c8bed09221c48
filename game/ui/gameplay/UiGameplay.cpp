// The gameplay screen's level caption.
#include "game/ui/gameplay/UiGameplay.h"

#include "engine/core/Format.h"
#include "engine/di/Scope.h"
#include "engine/ui/UiText.h"
#include "game/core/LevelEvents.h"
#include "game/profiles/IGameProfileController.h"
#include "game/ui/UiHelpers.h"
#include "game/ui/hud/LevelNumbering.h"

namespace Game::Ui {

// Keeps the level caption in step with level starts: Initialize subscribes to the event, and each
// firing reads the profile's current level number and writes the text. The collaborators must be
// set before Initialize, which subscribes to nothing without level events. Dispose drops the
// subscription.
void UiGameplay::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<Core::LevelEvents>(),
                     scope.TryResolve<Profiles::IGameProfileController>(),
                     scope.TryResolve<Configs::LevelsConfig>());
}

void UiGameplay::SetCollaborators(Core::LevelEvents* levelEvents, Profiles::IGameProfileController* profiles,
                                  const Configs::LevelsConfig* levels) {
    _levelEvents = levelEvents, _profiles = profiles, _levels = levels;
}

void UiGameplay::Initialize() {
    // Clearing first keeps a repeated Initialize from leaving two subscriptions that both write
    // the caption.
    _lifetimeDisposables.Clear();
    if (!_levelEvents) {
        return;
    }
    _lifetimeDisposables += _levelEvents->OnLevelStarted.Subscribe([this] {
        auto* text = RefComponent<Engine::UiText>(_levelText);
        if (text && _profiles) {
            const int levelNumber = _profiles->GetGameProfile().LevelNumber;
            // An empty result from DisplayedLevelNumber becomes the bonus caption; without a
            // levels config the profile's number is used directly, so 7 gives "level 7".
            const auto shown =
                _levels ? DisplayedLevelNumber(levelNumber, *_levels) : std::optional<int>(levelNumber);
            text->SetText(shown ? Engine::Format("level {0}", *shown) : std::string("bonus level"));
        }
    });
}

void UiGameplay::Dispose() {
    _lifetimeDisposables.Clear();
}

std::string UiGameplay::LevelText() const {
    auto* text = RefComponent<Engine::UiText>(_levelText);
    return text ? text->Text() : std::string();
}

} // namespace Game::Ui
