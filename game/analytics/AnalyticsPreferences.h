// The analytics' one stored number, kept in the platform's key-value preferences.
#pragma once

#include "engine/platform/Preferences.h"
#include "game/analytics/IAnalyticsPreferences.h"

namespace Game::Analytics {

class AnalyticsPreferences final : public IAnalyticsPreferences {
public:
    explicit AnalyticsPreferences(Engine::Preferences& preferences) : _preferences(preferences) {}
    int32_t GetInt(const std::string& key, int32_t fallback) const override {
        return _preferences.GetInt(key, fallback);
    }
    // The preferences write through at once; a failed write is logged by them.
    void SetInt(const std::string& key, int32_t value) override { _preferences.SetInt(key, value); }

private:
    Engine::Preferences& _preferences;
};

} // namespace Game::Analytics
