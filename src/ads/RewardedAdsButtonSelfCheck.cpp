/*
 * Copies the ads manager's readiness into a button's interactable flag, once at start and then on
 * a timer fed by Time::deltaTime.
 */
#include "ads/RewardedAdsButtonSelfCheck.h"

#include "ads/BaseAdsManager.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace tavrine {

namespace {
// A missing manager counts as not ready, which leaves the button disabled.
bool Ready() {
    return BaseAdsManager::INSTANCE && BaseAdsManager::INSTANCE->RewardedAdsIsReady();
}
} // namespace

const TypeInfo& RewardedAdsButtonSelfCheck::StaticType() {
    static TypeInfo& t = RegisterClass<RewardedAdsButtonSelfCheck, Component>(
                             "Tavrine.RewardedAdsButtonSelfCheck", &Component::StaticType())
                             .Reference("_adButton", &RewardedAdsButtonSelfCheck::_adButton);
    return t;
}

void RewardedAdsButtonSelfCheck::Start() {
    if (!_adButton) _adButton = gameObject()->GetComponent<Button>();
    Check();
}

void RewardedAdsButtonSelfCheck::Check() {
    if (_adButton) _adButton->interactable = Ready();
}

void RewardedAdsButtonSelfCheck::Update() {
    if (!_adButton) {
        Log::Warning("_adButton not detected.");
        return;
    }
    mElapsed += Time::deltaTime();
    // The test is strict and the excess is dropped: at 0.5 s per frame the check comes on the
    // fifth update, at 2.5 s, and counting restarts from 0.
    if (mElapsed > 2) {
        mElapsed = 0;
        Check();
    }
}

} // namespace tavrine
