#include "screens/LoadingProgress.h"

#include "ads/AdsInfoSetting.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/Prefab.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

const TypeInfo& LoadingProgress::StaticType() {
    static TypeInfo& t =
        RegisterClass<LoadingProgress, Component>("Tavrine.LoadingProgress", &Component::StaticType())
            .Reference("num", &LoadingProgress::num)
            .Reference("fill", &LoadingProgress::fill)
            .Field("timer", &LoadingProgress::timer)
            .Field("loadNeedTime", &LoadingProgress::loadNeedTime)
            .Field("isNext", &LoadingProgress::isNext);
    return t;
}

GameObject* LoadingProgress::CreateInScene() {
    auto prefab = Prefab::Load("Prefabs/UI/View/StartupLoading");
    if (!prefab) {
        Log::Error("The start-up loading bar template Prefabs/UI/View/StartupLoading is missing");
        return nullptr;
    }
    return prefab->Instantiate();
}

void LoadingProgress::Show(float p) {
    if (fill) fill->fillAmount = p;
    if (num) num->text = "Loading " + std::to_string(static_cast<int>(std::floor(p * 100))) + "%";
}

void LoadingProgress::Start() {
    if (num) num->text = "0%";
    if (fill) fill->fillAmount = 0;
    StartCoroutine(LoadTask());
}

Task LoadingProgress::LoadTask() {
    timer = 0;
    while (true) {
        co_await NextFrame{};
        timer += Time::deltaTime();
        loadNeedTime = NuboAdsBase::Setting().appOpenAdsProtectionCd;
        const float p = loadNeedTime > 0 ? std::clamp(timer / loadNeedTime, 0.0f, 1.0f) : 1.0f;
        Show(p);
        if (p >= 1) break;
    }
    isNext = true;
    if (auto done = onComplete) done();
    gameObject()->SetActive(false);
}

} // namespace tavrine
