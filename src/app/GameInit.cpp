/*
 * Runs two coroutines that meet at isNext. One waits out the protection time and calls LoadNext;
 * the other loads scene 1 and holds back its activation until isNext is set.
 */
#include "app/GameInit.h"

#include "ads/AdsInfoSetting.h"
#include "ads/BaseAdsManager.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace tavrine {

const TypeInfo& GameInit::StaticType() {
    static TypeInfo& t = RegisterClass<GameInit, Component>("Tavrine.GameInit", &Component::StaticType())
                             .Field("ForceEnterGameCd", &GameInit::ForceEnterGameCd)
                             .Field("isNext", &GameInit::isNext);
    return t;
}

void GameInit::Awake() {
    Time::SetTargetFrameRate(60);
}

void GameInit::Start() {
    // The setting replaces the field's value and must be read before DestroyAd starts, which waits
    // by it.
    ForceEnterGameCd = NuboAdsBase::Setting().appOpenAdsProtectionCd;
    StartCoroutine(DestroyAd());
    StartCoroutine(LoadSceneAsync());
}

Task GameInit::DestroyAd() {
    co_await Seconds{ForceEnterGameCd};
    LoadNext();
}

void GameInit::LoadNext() {
    isNext = true;
    if (NuboAdsBase::Setting().needAppOpenAdsProtection && BaseAdsManager::INSTANCE)
        BaseAdsManager::INSTANCE->NotShowOpenAd();
}

Task GameInit::LoadSceneAsync() {
    auto op = SceneManager::LoadSceneAsync(1);
    op->allowSceneActivation = false;
    while (!op->isDone()) {
        // Both conditions must hold: a load at 0.9 after 2 s still waits for a 5 s protection
        // time, and a slower load delays the switch beyond it.
        if (op->progress() >= 0.9f && isNext) op->allowSceneActivation = true;
        co_await NextFrame{};
    }
}

} // namespace tavrine
