// Analytics lines: names and values as the reports read them.
#include "AdsFixture.h"

#include "ads/AnalyticsService.h"
#include "ads/NuboAnalyticsManager.h"
#include "ads/NuboGA.h"
#include "ads/PublisherReporting.h"
#include "ads/QrixGAManager.h"
#include "ads/RemoteConfig.h"
#include "ads/RemoteSettings.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace tavrine::test {
namespace {

using AnalyticsLines = AdsFixture;

// A line with no kind counts as having an empty one, so it is left out instead of raising an
// error.
std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& all, const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (const auto& e : all)
        if (e.value("kind", "") == kind) out.push_back(e);
    return out;
}

TEST_F(AnalyticsLines, DesignProgressionAndResourceEventsCarryTheirNames) {
    NuboGA::IndependentEventRecord("a", "b", "c");
    // The empty parts add no separators, so the id is "Shop:Open". The last argument becomes the
    // event's value, a field the first event lacks altogether.
    NuboGA::IndependentEventRecord("Shop", "Open", {}, {}, {}, 3.0f);
    NuboGA::CurrencyIncrease(Currency::Diamond, 100, Reason::VideoReward, "free");
    NuboGA::ItemDecrease(GameItem::Item011, 2, "craft", "bench");
    NuboGA::ProgressStart(3);
    // The time between start and completion is reported in whole seconds, so 12.5 is expected as
    // 12.
    Frames(12.5f);
    NuboGA::ProgressComplete(3);
    // Level 4 fails without a start of its own, right after level 3 was completed, so its time is
    // expected to be 0.
    NuboGA::ProgressFail(4);

    auto all = Analytics();
    auto design = OfKind(all, "design");
    // The size checks are assertions that end the test, because the lines after them index into
    // the list.
    ASSERT_EQ(design.size(), 2u);
    EXPECT_EQ(design[0]["id"], "a:b:c");
    EXPECT_FALSE(design[0].contains("value"));
    EXPECT_EQ(design[1]["id"], "Shop:Open");
    EXPECT_EQ(design[1]["value"], 3.0);

    auto res = OfKind(all, "resource");
    ASSERT_EQ(res.size(), 2u);
    EXPECT_EQ(res[0]["flow"], "source");
    EXPECT_EQ(res[0]["resource"], "Diamond");
    EXPECT_EQ(res[0]["reason"], "VideoReward");
    EXPECT_EQ(res[1]["flow"], "sink");
    EXPECT_EQ(res[1]["resource"], "Item011");

    auto prog = OfKind(all, "progression");
    ASSERT_EQ(prog.size(), 3u);
    EXPECT_EQ(prog[0]["status"], "start");
    EXPECT_EQ(prog[0]["id"], "Level3");
    EXPECT_EQ(prog[1]["status"], "complete");
    EXPECT_EQ(prog[1]["fields"]["Time"], 12);
    EXPECT_EQ(prog[2]["id"], "Level4");
    EXPECT_EQ(prog[2]["fields"]["Time"], 0); // measured from the completion before it

    // A start stored by an earlier launch, on a clock that has since restarted, gives no negative time.
    PlayerPrefs::Default().SetFloat("PlaytimeGA", 1e6f);
    NuboGA::ProgressComplete(5);
    EXPECT_EQ(OfKind(Analytics(), "progression").back()["fields"]["Time"], 0);
}

TEST_F(AnalyticsLines, SessionsEndWithThePlayTimeAndRestartOnReturn) {
    GameObject* go = GameObject::Create("Analytics");
    go->AddComponent<NuboAnalyticsManager>();
    RunFrame();
    auto start = Analytics();
    ASSERT_FALSE(OfKind(start, "session").empty());
    EXPECT_EQ(OfKind(start, "session")[0]["action"], "start");
    // Which connection the test machine has is unknown, so one of the three network ids is enough.
    // The flags gather over all design events, whatever their order.
    bool network = false, stamp = false;
    for (const auto& d : OfKind(start, "design")) {
        network |= d["id"] == "NoInternet" || d["id"] == "CellularData" || d["id"] == "Wi-Fi";
        stamp |= d["id"] == "TimeStamp";
    }
    EXPECT_TRUE(network);
    EXPECT_TRUE(stamp);

    Frames(3);
    // Pausing ends the first session and returning starts a second, which the destruction below
    // ends. Each end is preceded by a play time event, giving six entries in the expected order.
    EventBus::Dispatch(ApplicationPauseEvent{true});
    EventBus::Dispatch(ApplicationPauseEvent{false});
    GameObject::Destroy(go); // quitting
    RunFrame();
    auto all = Analytics();
    std::vector<std::string> order;
    // Keeps session lines and play time events only, so other design events cannot disturb the
    // order being compared.
    for (const auto& e : all)
        if (e["kind"] == "session" || (e["kind"] == "design" && e["id"] == "Playtime"))
            order.push_back(e["kind"] == "session" ? e["action"].get<std::string>() : "Playtime");
    EXPECT_EQ(order, (std::vector<std::string>{"start", "Playtime", "end", "start", "Playtime", "end"}));
}

TEST_F(AnalyticsLines, PublisherGetsTheStartAndTheQuitWithTheTimeOnline) {
    int64_t now = 1'700'000'000;
    // The clock reads a local variable by reference, so the test moves time by changing it. The
    // hook is cleared below, after the quit message has been sent and before the variable goes out
    // of scope.
    QrixGAManager::unixNow = [&] { return now; };
    GameObject* go = GameObject::Create("Qrix");
    go->AddComponent<QrixGAManager>();
    // Moves the clock 90 seconds between creation and destruction, the figure expected as the time
    // online in the quit message.
    now += 90;
    GameObject::Destroy(go);
    RunFrame();
    QrixGAManager::unixNow = nullptr;

    auto msgs = OfKind(Analytics(), "publisher");
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0]["event"], "10001");
    EXPECT_EQ(msgs[0]["sub"], "101");
    EXPECT_EQ(msgs[0]["fields"][1]["text"], Platform::identifier());
    // The start message carries the clock's value from creation, before the 90 seconds were added.
    EXPECT_EQ(msgs[0]["fields"][5]["int"], 1'700'000'000);
    EXPECT_EQ(msgs[1]["event"], "60001");
    EXPECT_EQ(msgs[1]["fields"][7]["key"], "allonline_time");
    EXPECT_EQ(msgs[1]["fields"][7]["int"], 90);

    // The handheld flag outranks the model: an iPad model gives "tablet" on a handheld device but
    // "pc" when the flag is off.
    for (auto [handheld, model, category] : std::vector<std::tuple<bool, const char*, const char*>>{
             {true, "iPad8,1", "tablet"}, {true, "Pixel 7", "phone"}, {false, "iPad8,1", "pc"}})
        EXPECT_EQ(QrixGAManager::DeviceCategory(handheld, model), category) << model;
}

// An analytics service and a publisher service that only note what they are told.
class RecordingAnalytics : public AnalyticsService, public PublisherReporting {
public:
    // Notes hold names only. Amounts, times and reasons are dropped, so the test can match on
    // short fixed strings.
    void Initialise(std::string_view) override { Note("init"); }
    void StartSession() override { Note("session start"); }
    void EndSession() override { Note("session end"); }
    void DesignEvent(std::string_view id, std::optional<double>) override {
        Note("design " + std::string(id));
    }
    void ProgressionEvent(std::string_view status, std::string_view id, std::optional<int>) override {
        Note("progression " + std::string(status) + " " + std::string(id));
    }
    void ResourceEvent(bool source, std::string_view resource, float, std::string_view,
                       std::string_view) override {
        Note(std::string(source ? "gain " : "spend ") + std::string(resource));
    }
    void AdEvent(std::string_view action, std::string_view type, std::string_view,
                 std::string_view) override {
        Note("ad " + std::string(action) + " " + std::string(type));
    }
    void AdImpression(std::string_view type, std::string_view) override {
        Note("impression " + std::string(type));
    }
    void PostMessage(std::string_view eventId, std::string_view subId,
                     const std::vector<PublisherField>&) override {
        Note("publisher " + std::string(eventId) + " " + std::string(subId));
    }
    // Looks for an exact match anywhere in the list, so neither order nor repetition is checked.
    // It takes the same lock as the writer, since notes may arrive from another thread.
    bool Heard(const std::string& what) {
        std::lock_guard lock(mLock);
        return std::find(mNotes.begin(), mNotes.end(), what) != mNotes.end();
    }

private:
    void Note(std::string what) {
        std::lock_guard lock(mLock); // advert events may come from another thread
        mNotes.push_back(std::move(what));
    }
    std::mutex mLock;
    std::vector<std::string> mNotes;
};

// Remote values a service pushes whenever it likes.
class PushedSettings : public RemoteSettings {
public:
    std::string GetValue(const std::string& key, const std::string& fallback) const override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    // Keeps the callback for later pushes and also calls it at once, so values set beforehand
    // count as already fetched. The callback must not be empty here.
    void Fetch(std::function<void()> updated) override {
        mUpdated = std::move(updated);
        mUpdated();
    }
    // The value is stored before the callback runs, so a listener that reads it back gets the new
    // one. A push before any fetch only stores.
    void Push(const std::string& key, const std::string& value) {
        values[key] = value;
        if (mUpdated) mUpdated();
    }
    std::map<std::string, std::string> values;

private:
    std::function<void()> mUpdated;
};

TEST_F(AnalyticsLines, InstalledServicesTakeEveryEventAndGiveTheRemoteValues) {
    // One object serves as both services, so analytics and publisher events end up in the same
    // list.
    auto service = std::make_shared<RecordingAnalytics>();
    AnalyticsService::Install(service);
    PublisherReporting::Install(service);
    auto remote = std::make_unique<PushedSettings>();
    // Ownership moves to RemoteConfig below, so a plain pointer is kept for pushing values later.
    // It must not be used once TearDown has cleared the config.
    PushedSettings* pushed = remote.get();
    // Set before the install, so the manager is expected to start with 40 and not with its
    // default.
    pushed->values["INTER_ADS"] = "40";
    RemoteConfig::Install(std::move(remote));

    MakeManager();
    EXPECT_FLOAT_EQ(BaseAdsManager::INTER_ADS, 40);
    pushed->Push("INTER_ADS", "50");
    EXPECT_FLOAT_EQ(BaseAdsManager::INTER_ADS, 50) << "a later update reaches the manager";
    // Reports a loaded banner and its revenue from a worker thread, the source of the "ad Show
    // Banner" and "impression Banner" notes checked below.
    fake->FromWorker([](AdNetworkListener& l) {
        l.OnAdLoaded(AdFormat::Banner);
        l.OnAdRevenuePaid(AdFormat::Banner);
    });
    RunFrame();
    NuboGA::ProgressStart(2);
    NuboGA::CurrencyIncrease(Currency::Coin, 5, Reason::TaskReward, "task");
    // Destroying the manager's object stands for leaving the game, which should produce the play
    // time, session end and publisher quit notes.
    GameObject::Destroy(ads->gameObject()); // quitting
    RunFrame();

    for (const char* what : {"init", "session start", "design TimeStamp", "publisher 10001 101",
                             "ad Show Banner", "impression Banner", "progression start Level2", "gain Coin",
                             "design Playtime", "session end", "publisher 60001 601"})
        EXPECT_TRUE(service->Heard(what)) << what;
    EXPECT_TRUE(Analytics().empty()) << "nothing reaches the built-in file";
    // The interval is static and the pushed update left it at 50, so it is set back to 30 for the
    // tests that follow.
    BaseAdsManager::INTER_ADS = 30;
}

} // namespace
} // namespace tavrine::test
