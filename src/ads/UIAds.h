#pragma once

#include "engine/core/Component.h"

namespace tavrine {

class Button;
class GameObject;

// The advert overlay: the forced-advert countdown panel and the button that hides the banner for a
// while. Registers itself with the ads manager.
class UIAds : public Component {
    TAVRINE_TYPE(UIAds)

public:
    GameObject* countDown = nullptr; // its first child is the countdown panel (text and fill)
    Button* bannerHideBtn = nullptr;

    // Shows or hides the banner-hide button.
    void OpenBtn(bool active);
    // Hides the banner and the button, and brings both back after BANNER_ADS seconds.
    void OnClickBannerHide();

    // Creates the overlay from "Prefabs/UI/View/UIAds" as a kept object; none (logged) when missing.
    static UIAds* CreateOverlay();

protected:
    void Start() override;

private:
    Task Reopen();
};

} // namespace tavrine
