#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace tavrine {

// What the game reports to its analytics service: sessions, design, progression, resource and advert
// events. The game reaches the service only through Current(); a real service is installed once at
// start-up (before the first frame) and takes the built-in one's place, which writes JSON lines to
// the analytics sink. Main thread, except AdEvent, which may come from any thread.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // The installed service, or the built-in one.
    static std::shared_ptr<AnalyticsService> Current();
    // Null puts the built-in one back.
    static void Install(std::shared_ptr<AnalyticsService> service);

    virtual void Initialise(std::string_view build) = 0;
    virtual void StartSession() = 0;
    virtual void EndSession() = 0;
    virtual void DesignEvent(std::string_view id, std::optional<double> value) = 0;
    // status "start", "complete" or "fail"; seconds: the time a completed or failed level took.
    virtual void ProgressionEvent(std::string_view status, std::string_view id,
                                  std::optional<int> seconds) = 0;
    // source: the resource was gained (true) or spent.
    virtual void ResourceEvent(bool source, std::string_view resource, float amount, std::string_view reason,
                               std::string_view detail) = 0;
    // action "Show", "FailedShow" or "Clicked"; adType "Interstitial", "Banner" or "RewardedVideo".
    virtual void AdEvent(std::string_view action, std::string_view adType, std::string_view sdk,
                         std::string_view placement) = 0;
    // An advert network's impression (revenue) report.
    virtual void AdImpression(std::string_view adType, std::string_view sdk) = 0;
};

} // namespace tavrine
