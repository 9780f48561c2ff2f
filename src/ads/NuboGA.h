#pragma once

#include "ads/AnalyticsTypes.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavrine {

// The game's vocabulary of analytics events: sessions, design, progression, resource and advert
// events, all sent to the analytics service in use. Main thread, except AdEvent (any thread).
class NuboGA {
public:
    // Initialises the analytics (once) and starts a session, then reports the network and the time.
    static void OnInit();
    // Initialises the analytics once; later calls do nothing.
    static void Initialize();
    static void StartSession();
    static void EndSession();

    // A design event named after the network: "NoInternet", "CellularData" or "Wi-Fi".
    static void WebCondition();
    // Design event "TimeStamp" with the Unix time in whole seconds.
    static void TimeStamp();

    static void ProgressStart(int level);
    static void ProgressComplete(int level);
    static void ProgressFail(int level);

    static void CurrencyIncrease(Currency currency, float amount, std::string_view reason,
                                 std::string_view detail);
    static void CurrencyIncrease(Currency currency, float amount, Reason reason, std::string_view detail);
    static void CurrencyDecrease(Currency currency, float amount, std::string_view reason,
                                 std::string_view detail);
    static void CurrencyDecrease(Currency currency, float amount, Reason reason, std::string_view detail);
    static void ItemIncrease(GameItem item, float amount, std::string_view reason, std::string_view detail);
    static void ItemIncrease(GameItem item, float amount, Reason reason, std::string_view detail);
    static void ItemDecrease(GameItem item, float amount, std::string_view reason, std::string_view detail);
    static void ItemDecrease(GameItem item, float amount, Reason reason, std::string_view detail);

    // A design event whose id is the non-empty texts joined by ":", with the value when given.
    static void IndependentEventRecord(std::string_view a, std::string_view b = {}, std::string_view c = {},
                                       std::string_view d = {}, std::string_view e = {},
                                       std::optional<float> value = std::nullopt);

    static void DesignEvent(std::string_view id, std::optional<double> value = std::nullopt);
    // action: "Show", "FailedShow", "Clicked"; type: "Interstitial", "Banner", "RewardedVideo".
    static void AdEvent(std::string_view action, std::string_view type, std::string_view sdk,
                        std::string_view placement);

    static void ResetForTests();

private:
    static void Progression(const char* status, int level, bool timed);
    static void Resource(bool source, std::string_view resource, float amount, std::string_view reason,
                         std::string_view detail);
};

} // namespace tavrine
