// Revenue records of the analytics stand-in.
#include "game/analytics/LocalAnalyticsSdk.h"

#include "engine/core/Log.h"

namespace Game::Analytics {

// Takes in ad revenue at any time and passes it to the file once the service is initialised. Until
// then TrackAdRevenue collects the records in _held, and Initialize writes them out in the order
// they came. Both paths end in Write, which builds the JSON record.
LocalAnalyticsSdk::LocalAnalyticsSdk(const std::filesystem::path& dataDir,
                                     ETrackingAuthorization trackingAnswer)
    : _revenueFile(dataDir / "analytics" / "ad-revenue.jsonl"), _trackingAnswer(trackingAnswer) {}

void LocalAnalyticsSdk::Initialize() {
    if (_initialized) {
        return;
    }
    _initialized = true;
    Engine::Log::Info("Analytics service initialised");
    for (const AdImpressionRevenue& revenue : _held) {
        Write(revenue);
    }
    _held.clear();
}

void LocalAnalyticsSdk::RequestTrackingAuthorization(std::function<void(ETrackingAuthorization)> listener) {
    Engine::Log::Info("Tracking permission asked; answer: {0}", Engine::ToString(_trackingAnswer));
    // Called before this method returns, so the listener must be ready to run at once.
    listener(_trackingAnswer);
}

void LocalAnalyticsSdk::TrackAdRevenue(const AdImpressionRevenue& revenue) {
    // Added before the check, so held revenue counts at once and Initialize must not add it again.
    _totalRevenue += revenue.value;
    if (!_initialized) {
        _held.push_back(revenue);
        return;
    }
    Write(revenue);
}

void LocalAnalyticsSdk::Write(const AdImpressionRevenue& revenue) {
    Engine::Json record = Engine::Json::object();
    // The time of writing: a held record carries the time of Initialize.
    record["timestamp"] = UtcTimestampNow();
    record["ad_format"] = revenue.adFormat;
    record["placement"] = revenue.placement;
    record["network"] = revenue.network;
    record["value"] = revenue.value;
    record["currency"] = revenue.currency;
    record["personalised"] = revenue.personalised;
    _revenueFile.Append(record);
}

} // namespace Game::Analytics
