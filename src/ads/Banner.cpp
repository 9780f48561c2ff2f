/*
 * Sizes the banner strip from the screen width when the component starts, and tells other code
 * which edge band a showing banner covers. Both convert pixels to UI units.
 */
#include "ads/Banner.h"

#include "ads/BaseAdsManager.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/render/UISpace.h"

namespace tavrine {

const TypeInfo& Banner::StaticType() {
    static TypeInfo& t = RegisterClass<Banner, Component>("Tavrine.Banner", &Component::StaticType());
    return t;
}

Banner::Insets Banner::ShownInsets() {
    Insets in;
    const BaseAdsManager* ads = BaseAdsManager::INSTANCE;
    if (!ads || !ads->BannerShowing()) return in;
    // A screen 1080 pixels wide gives 168 + 25 = 193 pixels, then divided by the pixels per unit.
    const float h = StripHeight(UISpace::screenWidth()) / UISpace::pixelsPerUnit();
    (ads->BannerAtTop() ? in.top : in.bottom) = h;
    return in;
}

void Banner::Start() {
    const int w = UISpace::screenWidth();
    const float unitsPerPixel = 1.0f / UISpace::pixelsPerUnit();
    rectTransform().sizeDelta = {StripWidth(w) * unitsPerPixel, StripHeight(w) * unitsPerPixel};
}

} // namespace tavrine
