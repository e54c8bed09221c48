// The analytics stand-in: keeps impression revenue as JSON lines in the data folder
// (analytics/ad-revenue.jsonl). Revenue reported before initialisation is held and written when
// the service starts, as a real service would send it late rather than lose it.
#pragma once

#include "game/analytics/IAnalyticsSdk.h"
#include "game/analytics/JsonLinesFile.h"

#include <filesystem>
#include <vector>

namespace Game::Analytics {

class LocalAnalyticsSdk final : public IAnalyticsSdk {
public:
    // trackingAnswer: what the stand-in's permission prompt answers where one is asked.
    explicit LocalAnalyticsSdk(const std::filesystem::path& dataDir,
                               ETrackingAuthorization trackingAnswer = ETrackingAuthorization::Denied);

    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void RequestTrackingAuthorization(std::function<void(ETrackingAuthorization)> listener) override;
    void TrackAdRevenue(const AdImpressionRevenue& revenue) override;

    double TotalRevenue() const { return _totalRevenue; }

private:
    void Write(const AdImpressionRevenue& revenue);

    JsonLinesFile _revenueFile;
    ETrackingAuthorization _trackingAnswer;
    bool _initialized = false;
    std::vector<AdImpressionRevenue> _held;
    double _totalRevenue = 0.0;
};

} // namespace Game::Analytics
