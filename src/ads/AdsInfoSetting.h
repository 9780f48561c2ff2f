#pragma once

#include <string>

namespace tavrine {

// The advert settings asset ("Nubo/AdsSetting"): unit ids, cool-downs and start thresholds.
struct AdsInfoSetting {
    std::string bannerId, interstitialId, rewardId, appOpenId;
    float interstitialAdsCd = 30;
    float forceAdsCd = 60;
    float freshmanInterAdsCd = 90;
    bool needAppOpenAdsProtection = false;
    float appOpenAdsProtectionCd = 5; // length of the start-up loading bar
    int appOpenAdsStartLevel = 15;
    int interstitialAdsStartLevel = 5;
    int interstitialAdsSecondLevel = 15;
    int bannerAdsStartLevel = 6;
    bool preinstalled = false;
    bool preinstalledSp = false;
    bool adsStartModel = false; // thresholds count levels (false) or minutes of play (true)
    bool noRewardAd = false;
    bool topBanner = false;
};

// Reaches the settings asset, loading it on first use.
class NuboAdsBase {
public:
    static const AdsInfoSetting& Setting();
    // Parses settings text; a member of the wrong type keeps its default. False when the text is no JSON
    // object.
    static bool Parse(const std::string& text, AdsInfoSetting& out, std::string& error);
    static void Reset();
    // Uses these settings instead of the asset until Reset (tests of other builds' settings).
    static void Override(const AdsInfoSetting& setting);
};

} // namespace tavrine
