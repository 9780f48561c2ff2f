// Draws one of the small dialogs off-screen the way the game does and writes a PNG:
//   dialog_shot OUT.png option|languages|rate|exchange|energy|income|vip|vipoff|version|maintenance
// The player has a little of everything (coins, diamonds, a full idle-income pool) so the numbers
// read as they would in play; "vip" shows a subscriber, "vipoff" the offer, "languages" the open list.
#include "ui/UiScene.h"

#include "app/GameScenes.h"
#include "data/GameClock.h"
#include "data/proxy/DataProxy.h"
#include "data/records/GameLocalData.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Dropdown.h"
#include "screens/dialogs/EnergyView.h"
#include "screens/dialogs/ExchangeView.h"
#include "screens/dialogs/IncomeCollectView.h"
#include "screens/dialogs/MaintenanceView.h"
#include "screens/dialogs/OptionView.h"
#include "screens/dialogs/RateView.h"
#include "screens/dialogs/VersionUpdateView.h"
#include "screens/dialogs/VipView.h"
#include "screens/home/MainView.h"
#include "screens/home/NavigationView.h"
#include "services/ProxyManager.h"
#include "ui/UIManager.h"

#include <cstdio>
#include <filesystem>
#include <string>

using namespace tavrine;

// Prepares a player record in a temporary store, opens the main screen with the named dialog over
// it, runs frames and saves the picture. The order matters: the store and clock are ready before
// the proxy starts, and the record is filled before the views that show it open. An unknown name
// opens no dialog, so the picture shows the main screen alone. The exit code is 2 for missing
// arguments, 1 when the store cannot be opened or the picture cannot be saved, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: dialog_shot OUT.png "
                             "option|languages|rate|exchange|energy|income|vip|vipoff|version|maintenance\n");
        return 2;
    }
    const std::string what = argv[2];
    const auto store = std::filesystem::temp_directory_path() / ("dialog_shot_" + what + ".db");
    // The file name depends only on the dialog's name, so a run that stopped early could leave its
    // record for the next one.
    std::filesystem::remove(store);
    if (!PlayerPrefs::OpenDefault(store)) return 1;
    const int64_t now = GameClock::Ticks(2026, 3, 10, 12);
    GameClock::SetNow(now);
    test::UiScene scene(1080, 2340);
    ProxyManager::Subscribe<DataProxy>();
    DataProxy* d = D::I();
    d->localData().coin = 1520;
    d->localData().diamond = 25;
    d->localData().energy = 22;
    d->localData().unlockedGameLevel = 6;
    d->SaveLocalData();
    // Called for its effect, with the result dropped. It comes before the clock moves so that the
    // 7300 seconds (2 h 1 min 40 s) that follow count as idle time.
    d->coinIncomeTotal();
    GameClock::SetNow(now + 7300 * GameClock::kTicksPerSecond);
    // Set after the clock moved, or the recharge would have filled the bar.
    d->localData().energy = 22;
    // With the recharge time set to the present, no time has passed to be turned into energy, and
    // the bar stays at 22.
    d->localData().lastEnergyTicks = GameClock::NowTicks();
    d->SaveLocalData();

    UIManager::Open<NavigationView>(UILayer::Top);
    UIManager::Open<MainView>(UILayer::Common);
    for (int i = 0; i < 5; ++i)
        scene.Frame();
    if (what == "option") UIManager::Open<OptionView>(UILayer::Top);
    if (what == "languages") UIManager::Open<OptionView>(UILayer::Top)->languageDropdown->Show();
    if (what == "rate") UIManager::Open<RateView>(UILayer::Top)->SelectStar(3);
    if (what == "exchange") {
        auto* v = UIManager::Open<ExchangeView>(UILayer::Top);
        for (int i = 0; i < 4; ++i)
            v->OnClickAdd();
    }
    if (what == "energy") {
        auto* v = UIManager::Open<EnergyView>(UILayer::Top);
        v->OnClickAdd();
        v->OnClickAdd();
    }
    if (what == "income") UIManager::Open<IncomeCollectView>(UILayer::Top);
    if (what == "vip") {
        // The purchase goes in before the view opens, so the dialog is drawn for a subscriber from
        // the start.
        d->OnPurchaseSuccess(VipView::kVipShopRow, GameClock::NowTicks());
        UIManager::Open<VipView>(UILayer::Top);
    }
    if (what == "vipoff") UIManager::Open<VipView>(UILayer::Top);
    if (what == "version") {
        d->localData().latestVersion = "0.9.0";
        UIManager::Open<VersionUpdateView>(UILayer::Top);
    }
    if (what == "maintenance") UIManager::Open<MaintenanceView>(UILayer::Top);
    // Sixty frames give the dialog's opening time to play out before the picture is taken.
    for (int i = 0; i < 60; ++i)
        scene.Frame();
    const bool ok = scene.Save(argv[1]);
    // The proxy is taken down while the store is still open, and the file is removed only after
    // the store has closed.
    ProxyManager::Unsubscribe<DataProxy>();
    PlayerPrefs::Default().Close();
    std::filesystem::remove(store);
    return ok ? 0 : 1;
}
