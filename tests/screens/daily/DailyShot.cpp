// Draws the daily and lottery screens off-screen the way the game does and writes a PNG:
//   daily_shot OUT.png WIDTH HEIGHT sign|signed|task|book|virus|bench|reel|wheel|spin
// Each opens its screen over the main screen with a player record that has something to show.
#include "ui/UiScene.h"

#include "ads/TestAdvertView.h"

#include "data/GameClock.h"
#include "data/proxy/DataProxy.h"
#include "data/records/BookData.h"
#include "data/records/GameLocalData.h"
#include "engine/store/PlayerPrefs.h"
#include "screens/daily/BookVirusView.h"
#include "screens/daily/DailySignView.h"
#include "screens/daily/DailyTaskView.h"
#include "screens/home/MainView.h"
#include "screens/home/NavigationView.h"
#include "screens/lottery/DrawBenchView.h"
#include "screens/lottery/DrawRewardView.h"
#include "services/ProxyManager.h"
#include "ui/UIManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace tavrine;

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(
            stderr,
            "usage: daily_shot OUT.png WIDTH HEIGHT sign|signed|task|book|virus|bench|reel|wheel|spin\n");
        return 2;
    }
    const std::string what = argv[4];
    const auto dir = std::filesystem::temp_directory_path() / ("daily_shot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    PlayerPrefs::OpenDefault(dir / "prefs.db");
    GameClock::SetNow(GameClock::Ticks(2026, 3, 10, 21, 14, 5));
    test::UiScene scene(std::atoi(argv[2]), std::atoi(argv[3]));
    ProxyManager::Subscribe<DataProxy>();
    DataProxy* d = D::I();
    d->SetTutorial(100);
    d->localData().signDays = 3;
    d->AddCoin(1234);
    d->AddDiamond(56);
    for (int id : {1, 2, 3, 6})
        for (int k = 0; k < (id == 2 ? 12 : 4 + id); ++k)
            d->BookAddCollectCount(id);
    d->AddDailyTaskProgress(5, 120);
    d->AddDailyTaskProgress(4, 5);
    d->localData().drawTime = 40;
    UIManager::Open<NavigationView>(UILayer::Top);
    UIManager::Open<MainView>(UILayer::Common);
    // The advert banner along the bottom edge, as the game shows it on every screen.
    if (GameObject* banner = TestAdvertView::OpenBanner(false)) banner->SetActive(true);
    int frames = 40;
    // The main screen offers a due sign-in by itself; only the sign-in shots want it.
    if (what != "sign" && what != "signed") d->localData().lastSignDateTicks = GameClock::Today();
    if (what == "sign" || what == "signed") {
        auto* v = UIManager::Open<DailySignView>(UILayer::Top);
        if (what == "signed") v->OnClickReceive();
    } else if (what == "task") {
        d->CheckDailyTaskRefresh();
        d->AddDailyTaskProgress(5, 120);
        d->AddDailyTaskProgress(4, 5);
        UIManager::Open<DailyTaskView>(UILayer::Common);
    } else if (what == "book" || what == "virus") {
        UIManager::Open("BookView", UILayer::Common);
        if (what == "virus") {
            BookVirusView::VirusID = 2;
            BookVirusView::ColorIndex = 3;
            UIManager::Open<BookVirusView>(UILayer::Common);
        }
    } else if (what == "bench" || what == "reel") {
        auto* v = UIManager::Open<DrawBenchView>(UILayer::Top);
        if (what == "reel") {
            v->PullLever();
            frames = 150;
        }
    } else if (what == "wheel" || what == "spin") {
        auto* v = UIManager::Open<DrawRewardView>(UILayer::Common);
        if (what == "spin") {
            v->BeginSpins(0, 1);
            frames = 200;
        }
    }
    // Once the first frame has topped energy up from the clock, the bar shows its recharge countdown.
    scene.Frame();
    d->CostEnergy(2);
    for (int i = 1; i < frames; ++i)
        scene.Frame();
    const bool ok = scene.Save(argv[1]);
    ProxyManager::Unsubscribe<DataProxy>();
    PlayerPrefs::Default().Close();
    std::filesystem::remove_all(dir);
    return ok ? 0 : 1;
}
