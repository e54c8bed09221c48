// Small stand-ins the analytics and advertising tests share: an event recorder, preferences in
// memory and a switchable network state.
#pragma once

#include "engine/net/NetworkReachability.h"
#include "game/analytics/IAnalyticsPreferences.h"
#include "game/analytics/IEventMetricsSdk.h"

#include <map>
#include <string>
#include <vector>

namespace TestSupport {

// One reported event with its parameters in the order they were given.
struct RecordedEvent {
    std::string name;
    Game::Analytics::EventParameters parameters;

    // A linear search that returns the first match, or null when the key is absent. The pointer
    // leads into this event's parameters, so it is valid only while they are unchanged.
    const Game::Analytics::EventValue* Find(const std::string& key) const {
        for (const auto& [k, v] : parameters) {
            if (k == key) {
                return &v;
            }
        }
        return nullptr;
    }
    // Keeps order and duplicates, so a test can compare the exact list of keys.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& [k, v] : parameters) {
            keys.push_back(k);
        }
        return keys;
    }
};

// Stores a copy of each event in call order, so the order of reports can be checked as well as
// their content.
struct EventRecorder : Game::Analytics::IEventMetricsSdk {
    std::vector<RecordedEvent> events;
    void ReportEvent(const std::string& name, const Game::Analytics::EventParameters& parameters) override {
        events.push_back({name, parameters});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) {
            names.push_back(e.name);
        }
        return names;
    }
};

struct MemoryPreferences : Game::Analytics::IAnalyticsPreferences {
    std::map<std::string, int32_t> values;
    int32_t GetInt(const std::string& key, int32_t fallback) const override {
        auto it = values.find(key);
        // A missing key gives the fallback without storing it, while a stored 0 is returned as 0.
        return it == values.end() ? fallback : it->second;
    }
    void SetInt(const std::string& key, int32_t value) override { values[key] = value; }
};

struct SwitchableReachability : Engine::INetworkReachability {
    // Read anew on each query, so a test can cut the connection midway.
    bool reachable = true;
    bool HasInternetReachability() const override { return reachable; }
};

} // namespace TestSupport
