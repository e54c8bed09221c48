// Every one of the four permission answers starts the service: refusing tracking only limits
// what the service may collect.
#include "game/analytics/AnalyticsSdkInit.h"

#include "engine/core/Log.h"
#include "engine/di/Scope.h"
#include "game/analytics/IAnalyticsSdk.h"

namespace Game::Analytics {

void AnalyticsSdkInit::Inject(Engine::Scope& scope) {
    _sdk = &scope.Resolve<IAnalyticsSdk>();
}

void AnalyticsSdkInit::Start() {
    if (_sdk) {
        Begin(*_sdk);
    }
}

void AnalyticsSdkInit::Begin(IAnalyticsSdk& sdk) {
    if (!_asksTrackingPermission) {
        sdk.Initialize();
        return;
    }
    sdk.RequestTrackingAuthorization([&sdk](ETrackingAuthorization answer) {
        Engine::Log::Info("Tracking authorisation: {0}", Engine::ToString(answer));
        sdk.Initialize();
    });
}

} // namespace Game::Analytics
