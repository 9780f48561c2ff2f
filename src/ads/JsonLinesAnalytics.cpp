// The built-in analytics, and the installation points of both interfaces, whose default it is.
#include "ads/JsonLinesAnalytics.h"

#include "ads/AnalyticsSink.h"

#include <mutex>

namespace tavrine {

namespace {
// The built-in service shared by both roles; made on first use.
std::shared_ptr<JsonLinesAnalytics> BuiltIn() {
    // The static reference keeps the object alive between callers, and initialisation of a local
    // static is thread-safe.
    static const auto sBuiltIn = std::make_shared<JsonLinesAnalytics>();
    return sBuiltIn;
}
// Guards both installation slots. It is a different mutex from the sink's, and Current releases it
// on return, so no event is written under it.
std::mutex& Lock() {
    static std::mutex sLock;
    return sLock;
}
std::shared_ptr<AnalyticsService>& InstalledService() {
    static std::shared_ptr<AnalyticsService> sService;
    return sService;
}
std::shared_ptr<PublisherReporting>& InstalledPublisher() {
    static std::shared_ptr<PublisherReporting> sPublisher;
    return sPublisher;
}
} // namespace

std::shared_ptr<AnalyticsService> AnalyticsService::Current() {
    std::lock_guard lock(Lock());
    // Returns a copy of the pointer, so a caller keeps its service alive even if another thread
    // installs a different one meanwhile.
    if (InstalledService()) return InstalledService();
    return BuiltIn();
}

void AnalyticsService::Install(std::shared_ptr<AnalyticsService> service) {
    std::lock_guard lock(Lock());
    // Installing null brings the built-in service back. A replaced service that loses its last
    // owner here is destroyed under the lock, so its destructor must not call Current or Install.
    InstalledService() = std::move(service);
}

std::shared_ptr<PublisherReporting> PublisherReporting::Current() {
    std::lock_guard lock(Lock());
    if (InstalledPublisher()) return InstalledPublisher();
    // The same object as the analytics default, converted to its other base; both pointers share
    // one reference count.
    return BuiltIn();
}

void PublisherReporting::Install(std::shared_ptr<PublisherReporting> reporting) {
    std::lock_guard lock(Lock());
    InstalledPublisher() = std::move(reporting);
}

void JsonLinesAnalytics::Initialise(std::string_view build) {
    // A braced list of pairs that each start with a string becomes a JSON object, not an array.
    // Write then adds the time.
    AnalyticsSink::Write({{"kind", "init"}, {"build", build}});
}

void JsonLinesAnalytics::StartSession() {
    AnalyticsSink::Write({{"kind", "session"}, {"action", "start"}});
}

void JsonLinesAnalytics::EndSession() {
    AnalyticsSink::Write({{"kind", "session"}, {"action", "end"}});
}

void JsonLinesAnalytics::DesignEvent(std::string_view id, std::optional<double> value) {
    nlohmann::json e{{"kind", "design"}, {"id", id}};
    // The key is left out when there is no value, so a reported 0 stays distinct from nothing
    // reported.
    if (value) e["value"] = *value;
    AnalyticsSink::Write(std::move(e));
}

void JsonLinesAnalytics::ProgressionEvent(std::string_view status, std::string_view id,
                                          std::optional<int> seconds) {
    nlohmann::json e{{"kind", "progression"}, {"status", status}, {"id", id}};
    // The duration is nested one level down: 42 seconds gives "fields":{"Time":42}. Without
    // seconds there is no "fields" key.
    if (seconds) e["fields"] = {{"Time", *seconds}};
    AnalyticsSink::Write(std::move(e));
}

void JsonLinesAnalytics::ResourceEvent(bool source, std::string_view resource, float amount,
                                       std::string_view reason, std::string_view detail) {
    // The direction is carried by "flow" alone; the amount is written with the sign it came with.
    // The float widens to double, so 0.1f appears as 0.10000000149011612.
    AnalyticsSink::Write({{"kind", "resource"},
                          {"flow", source ? "source" : "sink"},
                          {"resource", resource},
                          {"amount", amount},
                          {"reason", reason},
                          {"detail", detail}});
}

void JsonLinesAnalytics::AdEvent(std::string_view action, std::string_view adType, std::string_view sdk,
                                 std::string_view placement) {
    AnalyticsSink::Write(
        {{"kind", "ad"}, {"action", action}, {"adType", adType}, {"sdk", sdk}, {"placement", placement}});
}

void JsonLinesAnalytics::AdImpression(std::string_view adType, std::string_view sdk) {
    AnalyticsSink::Write({{"kind", "impression"}, {"adType", adType}, {"sdk", sdk}});
}

void JsonLinesAnalytics::PostMessage(std::string_view eventId, std::string_view subId,
                                     const std::vector<PublisherField>& fields) {
    // Created as an array up front, so an event without fields writes [] and not null.
    nlohmann::json list = nlohmann::json::array();
    for (const PublisherField& f : fields) {
        // The key beside "key" tells the type: "text" for strings, "int" for 64-bit integers.
        // Another alternative in the variant would make std::get throw, so a new type needs its
        // own branch here.
        if (const auto* text = std::get_if<std::string>(&f.value))
            list.push_back({{"key", f.key}, {"text", *text}});
        else
            list.push_back({{"key", f.key}, {"int", std::get<int64_t>(f.value)}});
    }
    AnalyticsSink::Write({{"kind", "publisher"}, {"event", eventId}, {"sub", subId}, {"fields", list}});
}

} // namespace tavrine
