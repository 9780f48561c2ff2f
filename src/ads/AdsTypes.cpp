/*
 * Calls StaticType on the advert and analytics classes that templates may name, all in one
 * function.
 */
#include "ads/AdsTypes.h"

#include "ads/Banner.h"
#include "ads/FBInitialize.h"
#include "ads/NuboAnalyticsManager.h"
#include "ads/QrixGAManager.h"
#include "ads/RewardReady.h"
#include "ads/RewardedAdsButtonSelfCheck.h"
#include "ads/TestAdvertView.h"
#include "ads/UIAds.h"
#include "ads/WatchAd.h"

namespace tavrine {

void RegisterAdsTypes() {
    // The pointers are discarded; what counts is that building the list runs each StaticType call.
    for (const TypeInfo* t :
         {&Banner::StaticType(), &FBInitialize::StaticType(), &NuboAnalyticsManager::StaticType(),
          &QrixGAManager::StaticType(), &RewardReady::StaticType(), &RewardedAdsButtonSelfCheck::StaticType(),
          &TestAdvertView::StaticType(), &UIAds::StaticType(), &WatchAd::StaticType()})
        (void)t;
}

} // namespace tavrine
