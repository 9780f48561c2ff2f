/*
 * Runs the start-up sequence as coroutines that count frame time. Start either begins loading at
 * once or, on preinstalled builds, shows a splash first and begins loading when that ends,
 * together with the consent question. The loading task fills the bar, notifies the listener, hides
 * the object and asks for the banner. The splash and loading tasks share one timer, so they must
 * run one after the other.
 */
#include "screens/LoadingProgress.h"

#include "ads/AdsInfoSetting.h"
#include "ads/MediationAdsManager.h"
#include "ads/TestAdvertView.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/resources/Prefab.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "screens/ScreenBot.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
constexpr float kSplashSeconds = 2;
}

const TypeInfo& LoadingProgress::StaticType() {
    static TypeInfo& t =
        RegisterClass<LoadingProgress, Component>("Tavrine.LoadingProgress", &Component::StaticType())
            .Reference("num", &LoadingProgress::num)
            .Reference("fill", &LoadingProgress::fill)
            .Reference("splashScreen", &LoadingProgress::splashScreen)
            .Field("timer", &LoadingProgress::timer)
            .Field("loadNeedTime", &LoadingProgress::loadNeedTime)
            .Field("isNext", &LoadingProgress::isNext)
            .Reference("privacy", &LoadingProgress::privacy)
            .Reference("noThanks", &LoadingProgress::noThanks)
            .Reference("accept", &LoadingProgress::accept);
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
    // Rounded down, so 0.999 still reads 99% and 100% appears only with a full bar.
    if (num) num->text = "Loading " + std::to_string(static_cast<int>(std::floor(p * 100))) + "%";
}

void LoadingProgress::Start() {
    // The autoplay bot answers the test network's adverts as it answers every screen.
    if (!SceneManager::FindObjectsOfType<ScreenBot>().empty()) TestAdvertView::botPlays = true;
    if (num) num->text = "0%";
    if (fill) fill->fillAmount = 0;
    // In this branch loading is left to SplashTask, which starts the same two tasks at its end, so
    // they are not started here as well.
    if (NuboAdsBase::Setting().preinstalled) {
        // Must come before the splash is shown: it may be what fills splashScreen, and it leaves
        // the panels it sets up hidden.
        AddConsentPanels();
        if (splashScreen) splashScreen->SetActive(true);
        StartCoroutine(SplashTask());
    } else {
        StartCoroutine(LoadTask());
        StartCoroutine(SceneTask());
    }
}

void LoadingProgress::AddConsentPanels() {
    if (splashScreen && privacy) return;
    auto prefab = Prefab::Load("Prefabs/UI/View/StartupConsent");
    GameObject* panels = prefab ? prefab->Instantiate(gameObject()) : nullptr;
    if (!panels) {
        Log::Error(
            "The start-up consent template Prefabs/UI/View/StartupConsent is missing; consent is not asked");
        return;
    }
    // Paths are looked up inside the new panels only. References that are already set are kept,
    // and the template fills just the empty ones.
    auto find = [&](const char* path) { return panels->Find(path); };
    if (!splashScreen) splashScreen = find("Splash");
    if (!privacy) privacy = find("Privacy");
    if (GameObject* b = find("Privacy/Panel/Accept"); b && !accept) accept = b->GetComponent<Button>();
    if (GameObject* b = find("Privacy/Panel/NoThanks"); b && !noThanks) noThanks = b->GetComponent<Button>();
    if (splashScreen) splashScreen->SetActive(false);
    if (privacy) privacy->SetActive(false);
}

Task LoadingProgress::SceneTask() {
    co_await NextFrame{};
}

Task LoadingProgress::SplashTask() {
    timer = 0;
    while (timer <= kSplashSeconds) {
        co_await NextFrame{};
        timer += Time::deltaTime();
    }
    if (splashScreen) splashScreen->SetActive(false);
    // Started only after the splash loop, because LoadTask sets the same timer back to 0.
    StartCoroutine(LoadTask());
    StartCoroutine(SceneTask());
    if (NuboAdsBase::Setting().preinstalled) SetupConsent();
}

void LoadingProgress::SetupConsent() {
    if (accept) accept->onClick.AddListener([this] { Accept(); });
    if (noThanks) noThanks->onClick.AddListener([this] { Nothanks(); });
    // 0 means not answered yet, since the stored answers are 1 and 2. Without a privacy panel
    // nothing is stored either, so the game goes on and the next start comes here with 0 again.
    const int consent = PlayerPrefs::Default().GetInt("Consent", 0);
    Log::Info("Consent " + std::to_string(consent));
    if (consent == 0 && privacy) {
        privacy->SetActive(true);
        // The game waits for the answer.
        Time::SetTimeScale(0);
    } else {
        ActivateGameStart();
    }
}

void LoadingProgress::ActivateGameStart() {
    for (GameObject* g : gameStart)
        if (g) g->SetActive(true);
}

// Shared end of both buttons. The answer is saved before the game resumes, so the next start finds
// a value other than 0 and skips the question. The time scale must go back to 1 here, as
// SetupConsent stopped it at 0.
void LoadingProgress::Answer(int consent) {
    PlayerPrefs& prefs = PlayerPrefs::Default();
    prefs.SetInt("Consent", consent);
    prefs.Save();
    ActivateGameStart();
    Time::SetTimeScale(1);
    if (privacy) privacy->SetActive(false);
}

void LoadingProgress::Accept() {
    Answer(1);
}

void LoadingProgress::Nothanks() {
    Answer(2);
}

Task LoadingProgress::LoadTask() {
    timer = 0;
    while (true) {
        co_await NextFrame{};
        timer += Time::deltaTime();
        // Read again on each pass, so a setting that changes while the bar fills still counts.
        loadNeedTime = NuboAdsBase::Setting().appOpenAdsProtectionCd;
        // With 5 s needed, 2 s on the timer gives 0.4 and the label "Loading 40%". A needed time
        // of zero or less counts as full on the first pass and avoids the division.
        const float p = loadNeedTime > 0 ? std::clamp(timer / loadNeedTime, 0.0f, 1.0f) : 1.0f;
        Show(p);
        // Tested after Show, so the bar has been drawn up to full before the loop ends.
        if (p >= 1) break;
    }
    isNext = true;
    BaseAdsManager* ads = BaseAdsManager::INSTANCE;
    if (ads && NuboAdsBase::Setting().needAppOpenAdsProtection) ads->NotShowOpenAd();
    // The cast gives null for another kind of manager and for no manager at all, and the step is
    // then skipped.
    if (auto* mediation = dynamic_cast<MediationAdsManager*>(ads)) mediation->ShowAdIfReady();
    // Calls a copy, so the listener may replace or clear onComplete while it runs.
    if (auto done = onComplete) done();
    gameObject()->SetActive(false);
    if (ads) ads->ShowBanner();
}

} // namespace tavrine
