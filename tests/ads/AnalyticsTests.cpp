// Analytics lines: names and values as the reports read them.
#include "AdsFixture.h"

#include "ads/NuboAnalyticsManager.h"
#include "ads/NuboGA.h"
#include "ads/QrixGAManager.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/store/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace tavrine::test {
namespace {

using AnalyticsLines = AdsFixture;

std::vector<nlohmann::json> OfKind(const std::vector<nlohmann::json>& all, const std::string& kind) {
    std::vector<nlohmann::json> out;
    for (const auto& e : all)
        if (e.value("kind", "") == kind) out.push_back(e);
    return out;
}

TEST_F(AnalyticsLines, DesignProgressionAndResourceEventsCarryTheirNames) {
    NuboGA::IndependentEventRecord("a", "b", "c");
    NuboGA::IndependentEventRecord("Shop", "Open", {}, {}, {}, 3.0f);
    NuboGA::CurrencyIncrease(Currency::Diamond, 100, Reason::VideoReward, "free");
    NuboGA::ItemDecrease(GameItem::Item011, 2, "craft", "bench");
    NuboGA::ProgressStart(3);
    Frames(12.5f);
    NuboGA::ProgressComplete(3);
    NuboGA::ProgressFail(4);

    auto all = Analytics();
    auto design = OfKind(all, "design");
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
    bool network = false, stamp = false;
    for (const auto& d : OfKind(start, "design")) {
        network |= d["id"] == "NoInternet" || d["id"] == "CellularData" || d["id"] == "Wi-Fi";
        stamp |= d["id"] == "TimeStamp";
    }
    EXPECT_TRUE(network);
    EXPECT_TRUE(stamp);

    Frames(3);
    EventBus::Dispatch(ApplicationPauseEvent{true});
    EventBus::Dispatch(ApplicationPauseEvent{false});
    GameObject::Destroy(go); // quitting
    RunFrame();
    auto all = Analytics();
    std::vector<std::string> order;
    for (const auto& e : all)
        if (e["kind"] == "session" || (e["kind"] == "design" && e["id"] == "Playtime"))
            order.push_back(e["kind"] == "session" ? e["action"].get<std::string>() : "Playtime");
    EXPECT_EQ(order, (std::vector<std::string>{"start", "Playtime", "end", "start", "Playtime", "end"}));
}

TEST_F(AnalyticsLines, PublisherGetsTheStartAndTheQuitWithTheTimeOnline) {
    int64_t now = 1'700'000'000;
    QrixGAManager::unixNow = [&] { return now; };
    GameObject* go = GameObject::Create("Qrix");
    go->AddComponent<QrixGAManager>();
    now += 90;
    GameObject::Destroy(go);
    RunFrame();
    QrixGAManager::unixNow = nullptr;

    auto msgs = OfKind(Analytics(), "publisher");
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0]["event"], "10001");
    EXPECT_EQ(msgs[0]["sub"], "101");
    EXPECT_EQ(msgs[0]["fields"][1]["text"], Platform::identifier());
    EXPECT_EQ(msgs[0]["fields"][5]["int"], 1'700'000'000);
    EXPECT_EQ(msgs[1]["event"], "60001");
    EXPECT_EQ(msgs[1]["fields"][7]["key"], "allonline_time");
    EXPECT_EQ(msgs[1]["fields"][7]["int"], 90);

    for (auto [handheld, model, category] : std::vector<std::tuple<bool, const char*, const char*>>{
             {true, "iPad8,1", "tablet"}, {true, "Pixel 7", "phone"}, {false, "iPad8,1", "pc"}})
        EXPECT_EQ(QrixGAManager::DeviceCategory(handheld, model), category) << model;
}

} // namespace
} // namespace tavrine::test
