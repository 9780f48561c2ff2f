#pragma once

#include "ads/AdNetwork.h"
#include "engine/core/WeakRef.h"

#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tavrine {

class TestAdvertView;
class GameObject;

// How the built-in test network behaves: "Nubo/TestNetwork", then "test_network.json" in the data
// folder when there is one (Load); defaults for what neither sets.
struct TestAdNetworkSettings {
    float initDelay = 0.3f;         // seconds until the network reports itself initialised
    float loadDelay = 0.7f;         // seconds a load takes
    float countdown = 2.5f;         // seconds before an interstitial or app-open advert can be closed
    float rewardedCountdown = 5.0f; // seconds a rewarded advert must play to pay
    bool fill = true;               // false: every load fails (no advert available)
    int failFirstLoads = 0;         // the first loads of each format fail this many times

    static TestAdNetworkSettings Load();
};

// An advert network inside the game, for development and tests. Loads complete after a delay, adverts
// show as a full-screen test advert (TestAdvertView) and the banner as a strip, and every callback is
// made from the network's own worker thread, as a real network does.
//
// The worker runs on the network's clock, which only Advance moves: Advance hands the worker the new
// time and waits until it has made every callback due by then. With a fixed frame time a run therefore
// sees each callback in the same frame every time, however the threads are scheduled. Without threads
// (Threads::enabled() false when the network is made) Advance makes the same callbacks itself, on the
// main loop, in the same order and the same frames.
class TestAdNetwork : public AdNetwork {
public:
    explicit TestAdNetwork(TestAdNetworkSettings settings = TestAdNetworkSettings::Load());
    ~TestAdNetwork() override;

    std::string name() const override { return "TestNetwork"; }
    void SetListener(AdNetworkListener* listener) override;
    void SetHasUserConsent(bool consent) override { mConsent = consent; }
    void SetIsAgeRestrictedUser(bool restricted) override { mAgeRestricted = restricted; }
    void SetDoNotSell(bool doNotSell) override { mDoNotSell = doNotSell; }
    void SetSdkKey(const std::string& key) override { mSdkKey = key; }
    void Initialise() override;
    bool IsInitialised() const override;
    void Load(AdFormat format, const std::string& unitId) override;
    bool IsReady(AdFormat format) const override;
    void Show(AdFormat format, const std::string& placement) override;
    void CreateBanner(const std::string& unitId, bool top) override;
    void ShowBanner() override;
    void HideBanner() override;
    void Advance(float realSeconds) override;

    // What the game told the network (tests read it).
    bool hasUserConsent() const { return mConsent; }
    bool isAgeRestrictedUser() const { return mAgeRestricted; }
    int loadsRequested(AdFormat format) const;
    bool bannerShown() const { return mBannerShown; }
    GameObject* bannerObject() const;
    const TestAdNetworkSettings& settings() const { return mSettings; }

private:
    using Call = std::function<void(AdNetworkListener&)>;
    struct Pending {
        double due;
        uint64_t order;
        Call call;
    };
    // Queues a callback `delay` seconds of network time from now.
    void Post(double delay, Call call);
    void WorkerLoop();
    // Makes every callback due by `target`, in order, with the lock released around each; false when
    // the network stopped meanwhile.
    bool Deliver(std::unique_lock<std::mutex>& lock, double target);
    static size_t Index(AdFormat f) { return static_cast<size_t>(f); }

    TestAdNetworkSettings mSettings;
    bool mConsent = true, mAgeRestricted = false, mDoNotSell = false;
    std::string mSdkKey;

    mutable std::mutex mLock;
    std::condition_variable mWake, mDone;
    std::vector<Pending> mPending;
    uint64_t mOrder = 0;
    double mClock = 0;     // network time, moved by Advance only
    double mDelivered = 0; // the worker has made every callback due by this time
    bool mStop = false;
    AdNetworkListener* mListener = nullptr;
    bool mInitialised = false, mInitialising = false;
    std::array<bool, 4> mReady{};
    std::array<bool, 4> mLoading{};
    std::array<int, 4> mLoads{};
    bool mShowing = false;
    bool mAdvertBuilt = false; // the advert's view was made ahead of its first show

    // Main-thread objects.
    WeakRef<GameObject> mBanner;
    bool mBannerShown = false;
    std::thread mWorker; // last: starts after everything it reads; none without threads
};

} // namespace tavrine
