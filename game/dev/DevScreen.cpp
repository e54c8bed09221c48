// The version line, written once.
#include "game/dev/DevScreen.h"

#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiText.h"
#include "game/vocabulary/Enumerations.h"

namespace Game::Dev {

void DevScreen::Inject(Engine::Scope& scope) {
    // Without an EVersion in the scope the authored number stays.
    if (const auto* version = scope.TryResolve<EVersion>()) {
        _currentVersion = int32_t(*version);
    }
}

// The text is written only here, so a SetCurrentVersion call after Start changes VersionText() but
// not the label.
void DevScreen::Start() {
    if (auto* text =
            _currentVersionText ? _currentVersionText.Get()->GetComponent<Engine::UiText>() : nullptr) {
        text->SetText(VersionText());
    }
}

} // namespace Game::Dev
