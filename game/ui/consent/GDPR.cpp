// Accepting consent: tell advertising, record it, save, announce, close.
#include "game/ui/consent/GDPR.h"

#include "engine/di/Scope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Services.h"
#include "engine/time/Time.h"
#include "engine/ui/UiButton.h"
#include "game/ads/IMediationSdk.h"
#include "game/profiles/IGameProfileController.h"
#include "game/save/IApplicationEventsListener.h"
#include "game/ui/UiHelpers.h"

namespace Game::Ui {

// Shows the consent prompt and carries out its acceptance. ShowPrompt or Open activates the object
// and remembers the time scale that Close will set again; Start connects the button to Accept.
// Accept passes the consent to advertising and the profile, asks for a save, announces it and
// closes, and each missing collaborator just drops its own step.
void GDPR::Inject(Engine::Scope& scope) {
    SetCollaborators(scope.TryResolve<Profiles::IGameProfileController>(),
                     scope.TryResolve<Save::IApplicationEventsListener>(),
                     scope.TryResolve<Ads::IMediationSdk>(), GetServices().Find<Engine::Time>());
}

void GDPR::SetCollaborators(Profiles::IGameProfileController* gameProfileController,
                            Save::IApplicationEventsListener* applicationEventsListener,
                            Ads::IMediationSdk* sdk, Engine::Time* time) {
    _gameProfileController = gameProfileController;
    _applicationEventsListener = applicationEventsListener;
    _sdk = sdk;
    _time = time;
}

void GDPR::Start() {
    // Keeps a repeated Start from subscribing to the button again.
    if (_subscribed) {
        return;
    }
    _subscribed = true;
    if (auto* button = RefComponent<Engine::UiButton>(_acceptButton)) {
        _accept = button->OnClick.Subscribe([this] { Accept(); });
    }
}

bool GDPR::IsOpen() const {
    return Object().ActiveSelf();
}

void GDPR::ShowPrompt() {
    _timeScaleToRestore = 1.f;
    Object().SetActive(true);
}

// Does not change the clock itself, it just notes the value for Close: after Open(0.5f), closing
// sets the time scale to 0.5.
void GDPR::Open(float timeScaleToRestore) {
    _timeScaleToRestore = timeScaleToRestore;
    Object().SetActive(true);
}

void GDPR::Close() {
    Object().SetActive(false);
    if (_time) {
        _time->SetTimeScale(_timeScaleToRestore);
    }
}

// Being open is the guard: Close deactivates the object, so a further press ends at the first
// check.
void GDPR::Accept() {
    if (!IsOpen()) {
        return; // a second press in the same frame
    }
    if (_sdk) {
        _sdk->SetHasUserConsent(true);
    }
    if (_gameProfileController) {
        // Written before the save signal fires, so a save made in answer to it finds the consent
        // in the profile.
        _gameProfileController->GetGameProfile().HasUserConsent = true;
    }
    // Saved before anyone hears of it: the level flow may change scenes on OnConfirm.
    if (_applicationEventsListener) {
        _applicationEventsListener->OnTimeToSave().Fire();
    }
    // Listeners run while the prompt is still active and before the time scale is restored.
    _onConfirm.Fire();
    Close();
}

} // namespace Game::Ui
