/*
 * Reports one start and one quit of the game to the publisher's service. The first live component
 * to wake claims Instance, survives scene loads and posts the start message; its destruction posts
 * the quit message, with the time online counted from startTime. Both messages are built field by
 * field in Message and posted in one chained expression.
 */
#include "ads/QrixGAManager.h"

#include "ads/AnalyticsSink.h"
#include "ads/PublisherReporting.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

#include <SDL.h>

#include <cstring>

namespace tavrine {

namespace {
// One message of the publisher's protocol: fields in the order they were set, then posted once.
class Message {
public:
    // Appends without looking for the key, so setting a key twice sends two fields. The returned
    // reference is good for the chain, as the temporary Message lives until the full expression
    // ends.
    Message& Set(const char* key, std::string value) {
        mFields.push_back({key, std::move(value)});
        return *this;
    }
    Message& SetInt(const char* key, int64_t value) {
        mFields.push_back({key, value});
        return *this;
    }
    void Post(const char* eventId, const char* subId) {
        PublisherReporting::Current()->PostMessage(eventId, subId, mFields);
    }

private:
    std::vector<PublisherField> mFields;
};
} // namespace

const TypeInfo& QrixGAManager::StaticType() {
    static TypeInfo& t =
        RegisterClass<QrixGAManager, Component>("Tavrine.QrixGAManager", &Component::StaticType())
            .Field("packName", &QrixGAManager::packName)
            .Field("isInit", &QrixGAManager::isInit);
    return t;
}

int64_t QrixGAManager::Now() {
    return unixNow ? unixNow() : AnalyticsSink::UnixSeconds();
}

std::string QrixGAManager::DeviceCategory(bool handheld, std::string_view model) {
    if (!handheld) return "pc";
    // A model shorter than four characters is compared as it is, without an error, and counts as a
    // phone; "iPad13,4" is a tablet.
    return model.substr(0, 4) == "iPad" ? "tablet" : "phone";
}

std::string QrixGAManager::DeviceCategory() {
    const char* platform = SDL_GetPlatform();
    const bool handheld = std::strcmp(platform, "Android") == 0 || std::strcmp(platform, "iOS") == 0;
    return DeviceCategory(handheld, Platform::deviceModel());
}

void QrixGAManager::Awake() {
    // A destroyed instance that still holds the pointer does not block a new one.
    if (Instance && Instance != this && !Instance->isDestroyed()) {
        GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
    Init();
}

void QrixGAManager::Init() {
    if (isInit) return;
    packName = Platform::identifier();
    startTime = Now();
    Log::Info("Qrix start time " + std::to_string(startTime));
    Message()
        .Set("game_id", "")
        .Set("pack_name", packName)
        .Set("gaid", "")
        .Set("device_category", DeviceCategory())
        .Set("enter_id", "")
        .SetInt("client_time", startTime)
        .Post("10001", "101");
    isInit = true;
}

void QrixGAManager::SendQuit() {
    // Read once so that both time fields agree: a start at 1000 and a quit at 1090 give 90 seconds
    // online.
    const int64_t now = Now();
    Message()
        .Set("game_id", "")
        .Set("pack_name", packName)
        .Set("gaid", "")
        .Set("device_category", DeviceCategory())
        .Set("uin", "")
        .Set("role_name", "")
        .Set("role_id", "")
        .SetInt("allonline_time", now - startTime)
        .SetInt("client_time", static_cast<int32_t>(now))
        .Post("60001", "601");
}

void QrixGAManager::OnDestroy() {
    // A duplicate turned away in Awake ends here, so it neither posts a quit nor clears the real
    // Instance.
    if (Instance != this) return;
    if (isInit) SendQuit();
    Instance = nullptr;
}

} // namespace tavrine
