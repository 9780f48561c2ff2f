/*
 * Puts the shared static state into a known condition around each advert test and supplies helpers
 * to build a manager, step time and read analytics back. SetUp directs the data path and the
 * analytics output into the test's folder and loads an empty scene. A test then calls MakeManager,
 * which must come before anything that uses the manager or fake pointers. The analytics queries
 * parse the output file afresh on each call.
 */
#include "AdsFixture.h"

#include "ads/AdsInfoSetting.h"
#include "ads/AnalyticsService.h"
#include "ads/AnalyticsSink.h"
#include "ads/NuboGA.h"
#include "ads/PublisherReporting.h"
#include "ads/RemoteConfig.h"
#include "ads/TestAdvertView.h"
#include "ads/ThreadedCallback.h"
#include "app/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Resources.h"

#include <fstream>

namespace tavrine::test {

void AdsFixture::SetUp() {
    StoreFixture::SetUp();
    Resources::SetRoot(TAVRINE_TEST_ASSETS);
    RegisterGameTypes();
    ResetWorld();
    UISpace::SetScreenSize(540, 960);
    Platform::SetDataPath(dir.path);
    AnalyticsSink::SetPath(dir.path / "analytics.jsonl");
    NuboAdsBase::Reset();
    NuboGA::ResetForTests();
    RemoteConfig::Clear();
    TestAdvertView::botPlays = false;
    BaseAdsManager::rewardType = RewardType::Null;
    Time::SetTimeScale(1);
    SceneManager::RegisterScene(91, "AdsTest", [](Scene&) {});
    SceneManager::LoadScene(91);
}

void AdsFixture::TearDown() {
    ResetWorld();
    ThreadedCallback::ImplementRewardCallBack(); // nothing may leak into the next test
    // These hooks are static and outlive the fixture, so anything a test installed has to be
    // removed here.
    MediationAdsManager::networkFactory = nullptr;
    BaseAdsManager::isInBattle = nullptr;
    AnalyticsService::Install(nullptr);
    PublisherReporting::Install(nullptr);
    NuboAdsBase::Reset();
    RemoteConfig::Clear();
    Time::SetTimeScale(1);
    StoreFixture::TearDown();
}

MediationAdsManager* AdsFixture::MakeManager(std::unique_ptr<AdNetwork> network) {
    if (!network) {
        auto f = std::make_unique<FakeNetwork>();
        // A non-owning pointer taken before ownership moves away. It stays null when the caller
        // brings its own network, which skips the scripted initialisation below.
        fake = f.get();
        network = std::move(f);
    }
    // std::function needs a copyable callable, so the move-only network sits behind a shared
    // holder. The factory can hand it over once; a second call would return null.
    auto holder = std::make_shared<std::unique_ptr<AdNetwork>>(std::move(network));
    MediationAdsManager::networkFactory = [holder] { return std::move(*holder); };
    GameObject* go = GameObject::Create("AdsManager");
    ads = go->AddComponent<MediationAdsManager>();
    if (fake) {
        fake->initialised = true;
        // FromWorker dereferences the listener, so this has to follow the adding of the manager,
        // which registers it.
        fake->FromWorker([](AdNetworkListener& l) { l.OnSdkInitialised(); });
    }
    RunFrame();
    return ads;
}

void AdsFixture::Frames(float seconds, float dt) {
    // The small margin keeps float rounding from adding an extra frame: 3 seconds at 1/60 runs 180
    // frames.
    for (float t = 0; t < seconds - 1e-4f; t += dt)
        RunFrame(dt);
}

std::vector<nlohmann::json> AdsFixture::Analytics() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir.path / "analytics.jsonl");
    std::string line;
    while (std::getline(in, line))
        out.push_back(nlohmann::json::parse(line));
    return out;
}

bool AdsFixture::HasAdEvent(const std::string& action, const std::string& type,
                            const std::string& placement) const {
    // The kind is tested first because other lines may lack the advert fields, and indexing a
    // const json object by a missing key is not allowed.
    for (const auto& e : Analytics())
        if (e.value("kind", "") == "ad" && e["action"] == action && e["adType"] == type &&
            e["placement"] == placement)
            return true;
    return false;
}

} // namespace tavrine::test
