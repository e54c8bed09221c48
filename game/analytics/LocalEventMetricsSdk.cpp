// Event records and the hand-over of upload results to the log.
#include "game/analytics/LocalEventMetricsSdk.h"

#include "engine/core/Log.h"

namespace Game::Analytics {

// Records each event in a local file and, when an endpoint is set, queues the same record for
// upload. Whether _uploader exists is what decides between the two modes, and it is settled here
// for the object's lifetime. ReportEvent feeds the uploader, while Tick collects its results, so
// upload outcomes reach the log only as often as Tick is called.
LocalEventMetricsSdk::LocalEventMetricsSdk(EventMetricsSettings settings)
    : _events(settings.dataDir / "analytics" / "events.jsonl") {
    if (settings.endpoint) {
        settings.upload.endpoint = *settings.endpoint;
        settings.upload.queueFile = settings.dataDir / "analytics" / "upload-queue.jsonl";
        Engine::Log::Info("Analytics events are uploaded to {0}", settings.endpoint->ToString());
        // The upload settings are moved away here, so both fields must be filled in before this.
        _uploader = std::make_unique<Engine::BatchUploader>(std::move(settings.upload));
    }
}

void LocalEventMetricsSdk::ReportEvent(const std::string& name, const EventParameters& parameters) {
    Engine::Json record = Engine::Json::object();
    record["timestamp"] = UtcTimestampNow();
    record["name"] = name;
    record["parameters"] = ParametersToJson(parameters);
    _events.Append(record);
    if (_uploader) {
        // Queued whether or not the append succeeded, and with the same timestamp as the line in
        // the file.
        _uploader->Enqueue(record);
    }
}

void LocalEventMetricsSdk::Tick() {
    if (!_uploader) {
        return;
    }
    _uploader->DrainResults([](Engine::UploadResult& result) {
        using Kind = Engine::UploadResult::Kind;
        switch (result.kind) {
        case Kind::Delivered:
            Engine::Log::Debug("Analytics upload: {0} event(s) delivered", result.count);
            break;
        case Kind::Failed:
            Engine::Log::Warning("Analytics upload failed ({0}); {1} event(s) kept, next try in {2} s",
                                 result.message, result.count, result.retryInSeconds);
            break;
        // Dropped and QueueError carry their whole account in the message, so no count or retry
        // time is logged.
        case Kind::Dropped:
            Engine::Log::Warning("Analytics upload: {0}", result.message);
            break;
        case Kind::QueueError:
            Engine::Log::Error("Analytics upload queue: {0}", result.message);
            break;
        }
    });
}

} // namespace Game::Analytics
