// Activation records of the social stand-in.
#include "game/analytics/LocalSocialSdk.h"

#include "engine/core/Log.h"
#include "engine/time/Timers.h"

namespace Game::Analytics {

// Delays initialisation by a frame through the timers and records activations only after it.
// ActivateApp depends on the flag that the delayed callback sets.
LocalSocialSdk::LocalSocialSdk(const std::filesystem::path& dataDir, Engine::Timers& timers)
    : _activationsFile(dataDir / "social" / "activations.jsonl"), _timers(timers) {}

void LocalSocialSdk::Initialize(std::function<void()> onInitialized) {
    _pending += _timers.NextFrame([this, onInitialized = std::move(onInitialized)] {
        // Set before the callback runs, because the callback may itself call ActivateApp, as
        // SocialSdkInit's does, and would be refused otherwise.
        _initialized = true;
        Engine::Log::Info("Social service initialised");
        if (onInitialized) {
            onInitialized();
        }
    });
}

void LocalSocialSdk::ActivateApp() {
    if (!_initialized) {
        Engine::Log::Error("Social service: app activation before initialisation is ignored");
        return;
    }
    // Counts accepted calls, whatever the append returns.
    ++_activations;
    Engine::Json record = Engine::Json::object();
    record["timestamp"] = UtcTimestampNow();
    record["event"] = "app_activated";
    _activationsFile.Append(record);
}

} // namespace Game::Analytics
