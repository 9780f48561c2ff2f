/*
 * Polls BaseAdsManager on a frame counter and copies its readiness into the button's interactable
 * flag, so the button can lag behind a change.
 */
#include "ads/RewardReady.h"

#include "ads/BaseAdsManager.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace tavrine {

const TypeInfo& RewardReady::StaticType() {
    static TypeInfo& t =
        RegisterClass<RewardReady, Component>("Tavrine.RewardReady", &Component::StaticType())
            .Field("count", &RewardReady::count)
            .Reference("button", &RewardReady::button);
    return t;
}

void RewardReady::Start() {
    if (!button) button = gameObject()->GetComponent<Button>();
    if (button) button->interactable = false;
}

void RewardReady::Update() {
    // Counts updates, not seconds: at 60 frames per second a check comes every 1.5 s.
    if (++mFrames < 90) return;
    mFrames = 0;
    if (button)
        button->interactable = BaseAdsManager::INSTANCE && BaseAdsManager::INSTANCE->RewardedAdsIsReady();
}

} // namespace tavrine
