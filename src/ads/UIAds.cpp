/*
 * Lets the player hide the banner for a while: a click hides the banner and the button, and a
 * coroutine waits BANNER_ADS seconds before bringing both back. Both steps are announced on
 * EventBus, with false for hidden and true for shown. Calls to the manager are skipped when there
 * is none.
 */
#include "ads/UIAds.h"

#include "ads/BaseAdsManager.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/ui/Button.h"
#include "services/events/EventAds.h"

namespace tavrine {

const TypeInfo& UIAds::StaticType() {
    static TypeInfo& t = RegisterClass<UIAds, Component>("Tavrine.UIAds", &Component::StaticType())
                             .Reference("countDown", &UIAds::countDown)
                             .Reference("bannerHideBtn", &UIAds::bannerHideBtn);
    return t;
}

UIAds* UIAds::CreateOverlay() {
    auto prefab = Prefab::Load("Prefabs/UI/View/UIAds");
    GameObject* root = prefab ? prefab->Instantiate() : nullptr;
    UIAds* ui = root ? root->GetComponent<UIAds>() : nullptr;
    if (!ui) {
        Log::Error("The advert overlay template Prefabs/UI/View/UIAds is missing or has no UIAds");
        if (root) GameObject::Destroy(root);
        return nullptr;
    }
    GameObject::DontDestroyOnLoad(root);
    // Set here as well as in Start, so the manager can reach the overlay as soon as this method
    // returns.
    if (BaseAdsManager::INSTANCE) BaseAdsManager::INSTANCE->uiAds = ui;
    return ui;
}

void UIAds::Start() {
    if (bannerHideBtn) {
        bannerHideBtn->gameObject()->SetActive(false);
        bannerHideBtn->onClick.AddListener([this] { OnClickBannerHide(); });
    }
    if (BaseAdsManager::INSTANCE) BaseAdsManager::INSTANCE->uiAds = this;
}

void UIAds::OpenBtn(bool active) {
    if (bannerHideBtn) bannerHideBtn->gameObject()->SetActive(active);
    // Only showing the button sends an event; OpenBtn(false) hides it silently.
    if (active) EventBus::Dispatch(EventAds::Get(EventAds::Banner, true));
}

void UIAds::OnClickBannerHide() {
    if (BaseAdsManager* ads = BaseAdsManager::INSTANCE) ads->HideBanner(true);
    if (bannerHideBtn) bannerHideBtn->gameObject()->SetActive(false);
    StartCoroutine(Reopen());
    EventBus::Dispatch(EventAds::Get(EventAds::Banner, false));
}

Task UIAds::Reopen() {
    co_await Seconds{BaseAdsManager::BANNER_ADS};
    // INSTANCE is read again after the wait, because the manager seen at the click may be gone by
    // now.
    if (BaseAdsManager* ads = BaseAdsManager::INSTANCE) ads->ShowBanner(true);
    if (bannerHideBtn) bannerHideBtn->gameObject()->SetActive(true);
    EventBus::Dispatch(EventAds::Get(EventAds::Banner, true));
}

} // namespace tavrine
