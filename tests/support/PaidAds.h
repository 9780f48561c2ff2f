#pragma once

// An ads manager whose rewarded advert is always ready; the test decides when (and whether) it pays.
#include "ads/BaseAdsManager.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"

#include <functional>

namespace tavrine::test {

class PaidAds : public BaseAdsManager {
    TAVRINE_TYPE(PaidAds)
public:
    bool RewardedAdsIsReady() const override { return true; }
    bool BannerShowing() const override { return bannerShown; }
    bool bannerShown = false;
    void PlayerRewardAds() override { ++shown; }
    // Pays the advert in flight; returns the payment so a test can run it again late.
    std::function<void()> Pay() {
        std::function<void()> pay = std::move(rewardCallback);
        rewardCallback = nullptr;
        if (pay) pay();
        return pay;
    }
    int shown = 0;

    static PaidAds* Install() {
        auto* ads = GameObject::Create("Ads")->AddComponent<PaidAds>();
        BaseAdsManager::INSTANCE = ads;
        return ads;
    }
};

inline const TypeInfo& PaidAds::StaticType() {
    static TypeInfo& t =
        RegisterClass<PaidAds, Component>("Tavrine.Test.PaidAds", &BaseAdsManager::StaticType());
    return t;
}

} // namespace tavrine::test
