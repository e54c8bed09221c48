// Activation is reported exactly once per start, whether the service was already up or not.
#include "game/analytics/SocialSdkInit.h"

#include "engine/di/Scope.h"
#include "game/analytics/ISocialSdk.h"

namespace Game::Analytics {

void SocialSdkInit::Inject(Engine::Scope& scope) {
    _sdk = &scope.Resolve<ISocialSdk>();
}

void SocialSdkInit::Awake() {
    // Scene components are injected before they wake, so the service is known here.
    if (_sdk) {
        Begin(*_sdk);
    }
}

void SocialSdkInit::Begin(ISocialSdk& sdk) {
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    sdk.Initialize([&sdk] { sdk.ActivateApp(); });
}

} // namespace Game::Analytics
