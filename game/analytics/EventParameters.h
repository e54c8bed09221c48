// The parameters of one analytics event: keys in the order they were added (the order is part
// of what the event-metrics service receives) and values that are whole numbers, flags or text.
#pragma once

#include "engine/core/Json.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Game::Analytics {

using EventValue = std::variant<int32_t, bool, std::string>;
using EventParameters = std::vector<std::pair<std::string, EventValue>>;

// As a JSON object in parameter order: numbers, booleans and strings keep their types.
inline Engine::Json ParametersToJson(const EventParameters& parameters) {
    Engine::Json json = Engine::Json::object();
    for (const auto& [key, value] : parameters) {
        std::visit([&json, &key](const auto& v) { json[key] = v; }, value);
    }
    return json;
}

} // namespace Game::Analytics
