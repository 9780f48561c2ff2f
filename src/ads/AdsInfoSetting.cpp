/*
 * Loads the advert settings once and keeps them in a single process-wide slot. Setting fills the
 * slot on first use, Override replaces its content and Reset empties it so that the next Setting
 * loads the asset again. Nothing here takes a lock.
 */
#include "ads/AdsInfoSetting.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace tavrine {

namespace {
// An empty optional means "not loaded yet", which differs from loaded with defaults.
std::optional<AdsInfoSetting>& Loaded() {
    static std::optional<AdsInfoSetting> sSetting;
    return sSetting;
}

// A missing key silently keeps the default. Type errors accumulate, joined by "; ", so one pass
// reports every bad member.
template <class V> void Read(const nlohmann::json& j, const char* key, V& out, std::string& error) {
    if (!j.contains(key)) return;
    try {
        out = j.at(key).get<V>();
    } catch (const nlohmann::json::exception&) {
        error += std::string(error.empty() ? "" : "; ") + key + " has the wrong type";
    }
}
} // namespace

// True can still come with a non-empty `error`, when members had the wrong type; callers must
// check both. The parser is told not to throw and returns a discarded value instead.
bool NuboAdsBase::Parse(const std::string& text, AdsInfoSetting& s, std::string& error) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "the settings are not a JSON object";
        return false;
    }
    Read(j, "bannerId", s.bannerId, error);
    Read(j, "interstitialId", s.interstitialId, error);
    Read(j, "rewardId", s.rewardId, error);
    Read(j, "appOpenId", s.appOpenId, error);
    Read(j, "interstitialAdsCd", s.interstitialAdsCd, error);
    Read(j, "forceAdsCd", s.forceAdsCd, error);
    Read(j, "freshmanInterAdsCd", s.freshmanInterAdsCd, error);
    Read(j, "needAppOpenAdsProtection", s.needAppOpenAdsProtection, error);
    Read(j, "appOpenAdsProtectionCd", s.appOpenAdsProtectionCd, error);
    Read(j, "appOpenAdsStartLevel", s.appOpenAdsStartLevel, error);
    Read(j, "interstitialAdsStartLevel", s.interstitialAdsStartLevel, error);
    Read(j, "interstitialAdsSecondLevel", s.interstitialAdsSecondLevel, error);
    Read(j, "bannerAdsStartLevel", s.bannerAdsStartLevel, error);
    Read(j, "preinstalled", s.preinstalled, error);
    Read(j, "preinstalledSp", s.preinstalledSp, error);
    Read(j, "adsStartModel", s.adsStartModel, error);
    Read(j, "noRewardAd", s.noRewardAd, error);
    Read(j, "topBanner", s.topBanner, error);
    return true;
}

const AdsInfoSetting& NuboAdsBase::Setting() {
    auto& loaded = Loaded();
    if (loaded) return *loaded;
    // Filled before loading, so a missing or broken asset leaves usable defaults and is logged
    // once rather than on each call.
    loaded.emplace();
    auto text = Resources::LoadText("Nubo/AdsSetting");
    std::string error;
    if (!text) {
        Log::Error("Error Nubo Setting: the asset Nubo/AdsSetting is missing");
    } else if (!Parse(*text, *loaded, error) || !error.empty()) {
        Log::Error("Error Nubo Setting: " + error);
    }
    return *loaded;
}

void NuboAdsBase::Override(const AdsInfoSetting& setting) {
    Loaded() = setting;
}

// Destroys the stored object, so references obtained from Setting must not be kept across this
// call.
void NuboAdsBase::Reset() {
    Loaded().reset();
}

} // namespace tavrine
