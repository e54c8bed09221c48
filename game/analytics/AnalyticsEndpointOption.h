// The --analytics-endpoint flag: where analytics events are uploaded, if anywhere. Checked when
// the command line is read so a bad address stops the start with a message naming the flag.
#pragma once

#include "engine/net/HttpEndpoint.h"

#include <optional>
#include <string>

namespace Game::Analytics {

inline std::optional<Engine::HttpEndpoint> ParseAnalyticsEndpointOption(const std::string& text,
                                                                        std::string& error) {
    std::string reason;
    auto endpoint = Engine::ParseHttpEndpoint(text, reason);
    if (!endpoint) {
        error = "--analytics-endpoint: " + reason;
    }
    return endpoint;
}

} // namespace Game::Analytics
