/*
 * Turns the game's calls into events for whichever AnalyticsService is current at the moment of
 * each call. The currency and item functions meet in Resource and the level functions in
 * Progression, while the remaining design events go through DesignEvent. The state kept between
 * calls is the one-time initialisation flag and the "PlaytimeGA" preference, which times levels.
 */
#include "ads/NuboGA.h"

#include "ads/AnalyticsService.h"
#include "ads/AnalyticsSink.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/store/PlayerPrefs.h"

#include <atomic>
#include <cmath>

namespace tavrine {

namespace {
std::atomic<bool> sInitialised{false};

// A whole amount keeps its decimal point, since the JSON number is a floating one: 5 becomes
// "5.0".
std::string AmountText(float amount) {
    nlohmann::json j = amount;
    return j.dump();
}
} // namespace

void NuboGA::Initialize() {
    // The exchange sets the flag and reads its old value in one step, so just the first caller
    // goes on, even if two arrive together.
    if (sInitialised.exchange(true)) return;
    AnalyticsService::Current()->Initialise(Platform::version());
}

void NuboGA::StartSession() {
    AnalyticsService::Current()->StartSession();
}

void NuboGA::EndSession() {
    AnalyticsService::Current()->EndSession();
}

void NuboGA::OnInit() {
    Initialize();
    StartSession();
    WebCondition();
    TimeStamp();
}

void NuboGA::WebCondition() {
    switch (Platform::internetReachability()) {
    case NetworkReachability::NotReachable:
        DesignEvent("NoInternet");
        break;
    case NetworkReachability::ReachableViaCarrierDataNetwork:
        DesignEvent("CellularData");
        break;
    case NetworkReachability::ReachableViaLocalAreaNetwork:
        DesignEvent("Wi-Fi");
        break;
    }
}

void NuboGA::TimeStamp() {
    DesignEvent("TimeStamp", static_cast<double>(AnalyticsSink::UnixSeconds()));
}

void NuboGA::DesignEvent(std::string_view id, std::optional<double> value) {
    AnalyticsService::Current()->DesignEvent(id, value);
}

// Every call, timed or not, stores its own time in "PlaytimeGA", and a timed one reports the whole
// seconds since the stored time. A start at 12.5 s and a completion at 75.2 s give 62.7, sent as
// 62. A start carries no duration: `seconds` stays empty, which is not the same as 0.
void NuboGA::Progression(const char* status, int level, bool timed) {
    PlayerPrefs& prefs = PlayerPrefs::Default();
    const float now = Time::time();
    std::optional<int> seconds;
    if (timed) {
        // The engine clock restarts with every launch: a start stored by an earlier run gives no
        // negative duration.
        const float since = now - prefs.GetFloat("PlaytimeGA", now);
        // With nothing stored the fallback is `now`, giving 0. A stored 300 read at 20 s gives
        // -280, which is raised to 0.
        seconds = static_cast<int>(std::floor(std::max(0.0f, since)));
    }
    AnalyticsService::Current()->ProgressionEvent(status, "Level" + std::to_string(level), seconds);
    // Must follow the read above; written first, it would make every duration 0.
    prefs.SetFloat("PlaytimeGA", now);
}

void NuboGA::ProgressStart(int level) {
    Progression("start", level, false);
}

void NuboGA::ProgressComplete(int level) {
    Progression("complete", level, true);
}

void NuboGA::ProgressFail(int level) {
    Progression("fail", level, true);
}

// The direction lies in `source` alone: `amount` is passed on with the sign it came with, so a
// decrease of 50 is given as 50 and logged as the resource name followed by "-50.0".
void NuboGA::Resource(bool source, std::string_view resource, float amount, std::string_view reason,
                      std::string_view detail) {
    Log::Info(std::string(resource) + (source ? "+" : "-") + AmountText(amount));
    AnalyticsService::Current()->ResourceEvent(source, resource, amount, reason, detail);
}

// The eight functions from here on differ in the direction they fix and in how the names are
// found; a Reason is turned into its text by ReasonName, while a text reason goes through
// unchanged.
void NuboGA::CurrencyIncrease(Currency c, float amount, std::string_view reason, std::string_view detail) {
    Resource(true, CurrencyName(c), amount, reason, detail);
}
void NuboGA::CurrencyIncrease(Currency c, float amount, Reason reason, std::string_view detail) {
    Resource(true, CurrencyName(c), amount, ReasonName(reason), detail);
}
void NuboGA::CurrencyDecrease(Currency c, float amount, std::string_view reason, std::string_view detail) {
    Resource(false, CurrencyName(c), amount, reason, detail);
}
void NuboGA::CurrencyDecrease(Currency c, float amount, Reason reason, std::string_view detail) {
    Resource(false, CurrencyName(c), amount, ReasonName(reason), detail);
}
void NuboGA::ItemIncrease(GameItem item, float amount, std::string_view reason, std::string_view detail) {
    Resource(true, GameItemName(item), amount, reason, detail);
}
void NuboGA::ItemIncrease(GameItem item, float amount, Reason reason, std::string_view detail) {
    Resource(true, GameItemName(item), amount, ReasonName(reason), detail);
}
void NuboGA::ItemDecrease(GameItem item, float amount, std::string_view reason, std::string_view detail) {
    Resource(false, GameItemName(item), amount, reason, detail);
}
void NuboGA::ItemDecrease(GameItem item, float amount, Reason reason, std::string_view detail) {
    Resource(false, GameItemName(item), amount, ReasonName(reason), detail);
}

void NuboGA::IndependentEventRecord(std::string_view a, std::string_view b, std::string_view c,
                                    std::string_view d, std::string_view e, std::optional<float> value) {
    std::string id(a);
    // Empty parts leave no gap in the id: "Shop", "", "Buy" gives "Shop:Buy".
    for (std::string_view part : {b, c, d, e})
        if (!part.empty()) id += ":" + std::string(part);
    // A missing value stays missing instead of becoming 0, which would be a reading of its own.
    DesignEvent(id, value ? std::optional<double>(*value) : std::nullopt);
}

// Touches no state of this class, as it may run on a network's callback thread.
void NuboGA::AdEvent(std::string_view action, std::string_view type, std::string_view sdk,
                     std::string_view placement) {
    AnalyticsService::Current()->AdEvent(action, type, sdk, placement);
}

// Clears just the flag, so the next Initialize reaches the current service again; the stored
// "PlaytimeGA" stays.
void NuboGA::ResetForTests() {
    sInitialised = false;
}

} // namespace tavrine
