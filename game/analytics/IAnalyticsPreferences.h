// The slice of the platform's key-value preferences that analytics needs: one whole number
// that must survive restarts of the game (not a reinstallation).
#pragma once

#include <cstdint>
#include <string>

namespace Game::Analytics {

class IAnalyticsPreferences {
public:
    virtual ~IAnalyticsPreferences() = default;
    virtual int32_t GetInt(const std::string& key, int32_t fallback) const = 0;
    // Written through at once: a crash after a level start must not lose the count.
    virtual void SetInt(const std::string& key, int32_t value) = 0;
};

} // namespace Game::Analytics
