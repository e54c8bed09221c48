// The social-service stand-in: initialisation completes on the next frame (as an SDK's does,
// never inside the call) and each activation is appended to social/activations.jsonl in the
// data folder.
#pragma once

#include "engine/core/Subscription.h"
#include "game/analytics/ISocialSdk.h"
#include "game/analytics/JsonLinesFile.h"

#include <filesystem>

namespace Engine {
class Timers;
}

namespace Game::Analytics {

class LocalSocialSdk final : public ISocialSdk {
public:
    LocalSocialSdk(const std::filesystem::path& dataDir, Engine::Timers& timers);

    bool IsInitialized() const override { return _initialized; }
    void Initialize(std::function<void()> onInitialized) override;
    // Refused (logged) before initialisation, as the real service would.
    void ActivateApp() override;

    int Activations() const { return _activations; }

private:
    JsonLinesFile _activationsFile;
    Engine::Timers& _timers;
    Engine::SubscriptionBag _pending;
    bool _initialized = false;
    int _activations = 0;
};

} // namespace Game::Analytics
