/*
 * Binds a button click to a rewarded advert: Start finds the button and hooks OnClick, which asks
 * the ads manager for the advert and hands it the callback that pays out through the data proxy.
 */
#include "ads/WatchAd.h"

#include "ads/BaseAdsManager.h"
#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "tables/LT.h"

namespace tavrine {

const TypeInfo& WatchAd::StaticType() {
    static TypeInfo& t = RegisterClass<WatchAd, Component>("Tavrine.WatchAd", &Component::StaticType())
                             .Reference("button", &WatchAd::button);
    return t;
}

void WatchAd::Start() {
    if (!button) button = gameObject()->GetComponent<Button>();
    if (!button) return;
    // Listeners already on the button are dropped first, so running this twice would still give
    // one advert per click.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnClick(); });
}

void WatchAd::OnClick() {
    BaseAdsManager* ads = BaseAdsManager::INSTANCE;
    if (!ads || !ads->RewardedAdsIsReady()) {
        if (DataServices::showToast) DataServices::showToast(LT::Get("AD_PLAY_FAILED"));
        return;
    }
    ads->ShowRewardAds(RewardType::GetDiamond, [] {
        // The proxy is looked up when the reward arrives, not at the click; without one nothing is
        // paid.
        if (DataProxy* d = D::I()) d->WatchADDiamond(100);
    });
}

} // namespace tavrine
