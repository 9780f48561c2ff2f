/*
 * Plays the part of an advert SDK: requests from the game change flags or queue a callback with a
 * due time, and Advance moves the clock that makes queued callbacks due. Callbacks run on the
 * worker thread, or inside Advance when there is none, while the advert and banner objects belong
 * to the main thread. mLock guards the queue, clock, load flags and listener, and is released
 * before the listener is called. For full-screen formats Load leads to ready and Show uses the
 * advert up, so the next show needs a new load.
 */
#include "ads/TestAdNetwork.h"

#include "ads/TestAdvertView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Threads.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tavrine {

namespace {
constexpr int kNoFill = 204; // the load error a network gives when it has no advert to offer
}

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::AppOpen:
        return "AppOpen";
    case AdFormat::Interstitial:
        return "Interstitial";
    case AdFormat::Rewarded:
        return "Rewarded";
    case AdFormat::Banner:
        return "Banner";
    }
    return "";
}

namespace {
// Applies the members `text` sets; a member of the wrong kind is reported and keeps its value.
void Apply(const std::string& text, const std::string& source, TestAdNetworkSettings& s) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // either, so the test below catches both cases.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Log::Error(source + " is not a JSON object; the test network ignores it");
        return;
    }
    auto seconds = [&](const char* key, float& out) {
        if (!j.contains(key)) return;
        if (j[key].is_number() && j[key].get<float>() >= 0)
            out = j[key].get<float>();
        else
            Log::Error(source + ": " + key + " must be a number of seconds, 0 or more");
    };
    seconds("initDelay", s.initDelay);
    seconds("loadDelay", s.loadDelay);
    seconds("countdown", s.countdown);
    seconds("rewardedCountdown", s.rewardedCountdown);
    if (j.contains("fill")) {
        if (j["fill"].is_boolean())
            s.fill = j["fill"].get<bool>();
        else
            Log::Error(source + ": fill must be true or false");
    }
    if (j.contains("failFirstLoads")) {
        if (j["failFirstLoads"].is_number_integer())
            s.failFirstLoads = std::max(0, j["failFirstLoads"].get<int>());
        else
            Log::Error(source + ": failFirstLoads must be a whole number");
    }
}
} // namespace

TestAdNetworkSettings TestAdNetworkSettings::Load() {
    // Both sources are applied in turn over the defaults, so the local file wins: if the first
    // sets loadDelay to 1 and the second to 2, loads take 2 s.
    TestAdNetworkSettings s;
    if (auto text = Resources::LoadText("Nubo/TestNetwork")) Apply(*text, "Nubo/TestNetwork", s);
    // A data folder may carry its own (a run without adverts, or with failing loads).
    const std::filesystem::path local = Platform::dataPath() / "test_network.json";
    if (auto text = Resources::ReadFile(local)) Apply(*text, local.string(), s);
    return s;
}

TestAdNetwork::TestAdNetwork(TestAdNetworkSettings settings) : mSettings(settings) {
    // Whether mWorker is joinable also tells Advance which mode it is in.
    if (Threads::enabled()) mWorker = std::thread([this] { WorkerLoop(); });
}

TestAdNetwork::~TestAdNetwork() {
    {
        // mStop changes under the lock so that the worker cannot test its wait condition, miss the
        // change and then sleep through the notify.
        std::lock_guard lock(mLock);
        mStop = true;
        mListener = nullptr;
    }
    mWake.notify_all();
    // The lock must be free here, since the worker has to take it again to see mStop and return. A
    // callback already running finishes first.
    if (mWorker.joinable()) mWorker.join();
    if (GameObject* banner = mBanner.get()) GameObject::Destroy(banner);
    if (TestAdvertView* ad = TestAdvertView::Showing()) {
        ad->Detach(); // its callbacks point at this network
        GameObject::Destroy(ad->gameObject());
    }
}

void TestAdNetwork::SetListener(AdNetworkListener* listener) {
    std::lock_guard lock(mLock);
    mListener = listener;
}

void TestAdNetwork::Post(double delay, Call call) {
    std::lock_guard lock(mLock);
    // With the clock at 10, a delay of 0.7 makes the call due at 10.7. mOrder keeps calls with the
    // same due time in the order they were posted.
    mPending.push_back({mClock + std::max(0.0, delay), mOrder++, std::move(call)});
}

void TestAdNetwork::Advance(float realSeconds) {
    {
        std::unique_lock lock(mLock);
        // A negative step counts as 0, so network time never runs backwards.
        mClock += std::max(0.0f, realSeconds);
        if (!mWorker.joinable()) {
            if (Deliver(lock, mClock)) mDelivered = mClock;
        } else {
            mWake.notify_all();
            // The wait releases mLock, which the worker needs to deliver. The calling thread is
            // blocked until the worker catches up, so a callback must not wait for that thread in
            // turn.
            mDone.wait(lock, [this] { return mStop || mDelivered >= mClock; });
        }
        // Goes on only once, on the first Advance that finds an advert ready.
        if (mAdvertBuilt || std::none_of(mReady.begin(), mReady.end(), [](bool r) { return r; })) return;
        mAdvertBuilt = true;
    }
    // An advert has loaded, so one will show: its view is made now, hidden, in a quiet frame.
    TestAdvertView::BuildAhead();
}

bool TestAdNetwork::Deliver(std::unique_lock<std::mutex>& lock, double target) {
    // Callbacks may post more (a hidden advert after a display); those due by now go out too.
    while (true) {
        // The queue is unsorted, so each round searches all of it: the earliest due time wins,
        // then the lowest order.
        auto due = std::min_element(mPending.begin(), mPending.end(), [](const Pending& a, const Pending& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (due == mPending.end() || due->due > target) return true;
        // The call is moved out and erased before the lock is released, because a Post made
        // meanwhile can reallocate mPending and invalidate the iterator.
        Call call = std::move(due->call);
        mPending.erase(due);
        AdNetworkListener* listener = mListener;
        // The listener may call back into Load, IsReady or other methods that take mLock. The
        // mutex is not recursive, so holding it here would deadlock.
        lock.unlock();
        if (listener) call(*listener);
        lock.lock();
        if (mStop) return false;
    }
}

void TestAdNetwork::WorkerLoop() {
    std::unique_lock lock(mLock);
    while (true) {
        mWake.wait(lock, [this] { return mStop || mDelivered < mClock; });
        if (mStop) return;
        // Delivery works against this fixed copy, so mDelivered records only the time whose
        // callbacks were really made.
        const double target = mClock;
        if (!Deliver(lock, target)) return;
        mDelivered = target;
        mDone.notify_all();
    }
}

void TestAdNetwork::Initialise() {
    {
        std::lock_guard lock(mLock);
        if (mInitialised || mInitialising) return;
        mInitialising = true;
    }
    Post(mSettings.initDelay, [this](AdNetworkListener& l) {
        {
            std::lock_guard lock(mLock);
            // Set before the listener hears of it, so that IsInitialised already answers true
            // inside OnSdkInitialised.
            mInitialised = true;
        }
        l.OnSdkInitialised();
    });
}

bool TestAdNetwork::IsInitialised() const {
    std::lock_guard lock(mLock);
    return mInitialised;
}

int TestAdNetwork::loadsRequested(AdFormat format) const {
    std::lock_guard lock(mLock);
    return mLoads[Index(format)];
}

void TestAdNetwork::Load(AdFormat format, const std::string& unitId) {
    (void)unitId;
    const size_t i = Index(format);
    bool fail = false;
    {
        std::lock_guard lock(mLock);
        // A unit loads one advert at a time and keeps it until shown.
        if (mLoading[i] || mReady[i]) return;
        mLoading[i] = true;
        // The outcome is fixed at request time from the count before this load: with
        // failFirstLoads at 2, counts 0 and 1 fail and the third load succeeds.
        fail = !mSettings.fill || mLoads[i] < mSettings.failFirstLoads;
        ++mLoads[i];
    }
    Post(mSettings.loadDelay, [this, format, i, fail](AdNetworkListener& l) {
        {
            std::lock_guard lock(mLock);
            // Cleared before the callback below, so a listener that calls Load again from
            // OnAdLoadFailed is not turned away as still loading.
            mLoading[i] = false;
            mReady[i] = !fail;
        }
        if (fail)
            l.OnAdLoadFailed(format, kNoFill);
        else
            l.OnAdLoaded(format);
    });
}

bool TestAdNetwork::IsReady(AdFormat format) const {
    std::lock_guard lock(mLock);
    return mReady[Index(format)];
}

void TestAdNetwork::Show(AdFormat format, const std::string& placement) {
    const size_t i = Index(format);
    bool ok = false;
    {
        std::lock_guard lock(mLock);
        // Only one full-screen advert shows at a time, and banners do not come through here. A
        // refused request still gets an answer, OnAdDisplayFailed.
        ok = format != AdFormat::Banner && mReady[i] && !mShowing;
        if (ok) {
            mReady[i] = false;
            mShowing = true;
        }
    }
    TestAdvertView* view = nullptr;
    if (ok) {
        // The view calls these directly, and each only queues a listener call. The listener
        // therefore hears of them through Deliver, like any other callback, and not in the middle
        // of the view's own code.
        TestAdvertView::Callbacks cb;
        cb.onRewardEarned = [this, format] {
            Post(0, [format](AdNetworkListener& l) { l.OnAdReceivedReward(format); });
        };
        cb.onClicked = [this, format] { Post(0, [format](AdNetworkListener& l) { l.OnAdClicked(format); }); };
        cb.onClosed = [this, format] {
            {
                std::lock_guard lock(mLock);
                // The slot is freed at once, before the queued OnAdHidden reaches the listener, so
                // a Show made from that callback is not refused.
                mShowing = false;
            }
            // One queued call makes both reports, so revenue comes before hidden with nothing in
            // between.
            Post(0, [format](AdNetworkListener& l) {
                l.OnAdRevenuePaid(format);
                l.OnAdHidden(format);
            });
        };
        const float countdown =
            format == AdFormat::Rewarded ? mSettings.rewardedCountdown : mSettings.countdown;
        view = TestAdvertView::Open(format, placement, countdown, std::move(cb));
        // Without a view no onClosed will ever come, so mShowing has to be cleared here or later
        // shows would all be refused.
        if (!view) {
            std::lock_guard lock(mLock);
            mShowing = false;
        }
    }
    if (view)
        Post(0, [format](AdNetworkListener& l) { l.OnAdDisplayed(format); });
    else
        Post(0, [format](AdNetworkListener& l) { l.OnAdDisplayFailed(format); });
}

void TestAdNetwork::CreateBanner(const std::string& unitId, bool top) {
    // An existing banner is kept: a second call adds no listener, counts no load and posts no
    // result.
    if (mBanner) return;
    mBanner = TestAdvertView::OpenBanner(top);
    if (Button* tap = mBanner ? mBanner->GetComponent<Button>() : nullptr)
        tap->onClick.AddListener(
            [this] { Post(0, [](AdNetworkListener& l) { l.OnAdClicked(AdFormat::Banner); }); });
    // Without its template the strip cannot appear: the banner reports a failed load.
    const bool ok = mBanner && mSettings.fill;
    {
        std::lock_guard lock(mLock);
        ++mLoads[Index(AdFormat::Banner)];
    }
    (void)unitId;
    Post(mSettings.loadDelay, [ok](AdNetworkListener& l) {
        if (ok)
            l.OnAdLoaded(AdFormat::Banner);
        else
            l.OnAdLoadFailed(AdFormat::Banner, kNoFill);
    });
}

void TestAdNetwork::ShowBanner() {
    mBannerShown = true;
    // With fill off the strip stays hidden, while mBannerShown still records that the game asked
    // for it.
    if (GameObject* banner = mBanner.get()) banner->SetActive(mSettings.fill);
}

void TestAdNetwork::HideBanner() {
    mBannerShown = false;
    if (GameObject* banner = mBanner.get()) banner->SetActive(false);
}

GameObject* TestAdNetwork::bannerObject() const {
    return mBanner.get();
}

} // namespace tavrine
