// The event-metrics stand-in: events appended as JSON lines to a file in the data folder and,
// with an upload address, sent in batches by a background thread; results logged in Tick.
#pragma once

#include "engine/di/Lifecycle.h"
#include "engine/net/BatchUploader.h"
#include "game/analytics/IEventMetricsSdk.h"
#include "game/analytics/JsonLinesFile.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Game::Analytics {

struct EventMetricsSettings {
    std::filesystem::path dataDir;                // events go to <dataDir>/analytics/events.jsonl
    std::optional<Engine::HttpEndpoint> endpoint; // --analytics-endpoint
    // Queue limits, batch size and back-off; endpoint and queue file are filled from the above.
    Engine::BatchUploaderSettings upload;
};

class LocalEventMetricsSdk final : public IEventMetricsSdk, public Engine::ITickable {
public:
    explicit LocalEventMetricsSdk(EventMetricsSettings settings);

    void ReportEvent(const std::string& name, const EventParameters& parameters) override;
    // Hands the upload thread's results to the log.
    void Tick() override;

    const std::filesystem::path& EventsFile() const { return _events.Path(); }
    // Nothing when no upload address is configured.
    Engine::BatchUploader* Uploader() const { return _uploader.get(); }

private:
    JsonLinesFile _events;
    std::unique_ptr<Engine::BatchUploader> _uploader;
};

} // namespace Game::Analytics
