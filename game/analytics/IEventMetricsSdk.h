// The event-metrics service the game reports its named events to.
#pragma once

#include "game/analytics/EventParameters.h"

#include <string>

namespace Game::Analytics {

class IEventMetricsSdk {
public:
    virtual ~IEventMetricsSdk() = default;
    virtual void ReportEvent(const std::string& name, const EventParameters& parameters) = 0;
};

} // namespace Game::Analytics
