#pragma once

#include "ads/AnalyticsService.h"
#include "ads/PublisherReporting.h"

namespace tavrine {

// The built-in analytics and publisher reporting: every event becomes one JSON line in the analytics
// sink ("analytics.jsonl" in the data folder). Any thread.
class JsonLinesAnalytics : public AnalyticsService, public PublisherReporting {
public:
    void Initialise(std::string_view build) override;
    void StartSession() override;
    void EndSession() override;
    void DesignEvent(std::string_view id, std::optional<double> value) override;
    void ProgressionEvent(std::string_view status, std::string_view id, std::optional<int> seconds) override;
    void ResourceEvent(bool source, std::string_view resource, float amount, std::string_view reason,
                       std::string_view detail) override;
    void AdEvent(std::string_view action, std::string_view adType, std::string_view sdk,
                 std::string_view placement) override;
    void AdImpression(std::string_view adType, std::string_view sdk) override;
    void PostMessage(std::string_view eventId, std::string_view subId,
                     const std::vector<PublisherField>& fields) override;
};

} // namespace tavrine
