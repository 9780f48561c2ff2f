// Draws an upgrade screen off-screen the way the game does and writes a PNG:
//   upgrade_shot OUT.png [rich|poor|max|vip|weapon] [aircraft|weapon|coin|tips|buy|tutorial]...
// The first words set up a player (plenty of coins and a few skins; a new player; every level at
// the top; VIP active; a weapon equipped), the rest open screens in order.
#include "ui/UiScene.h"

#include "app/GameScenes.h"
#include "data/GameClock.h"
#include "data/proxy/DataProxy.h"
#include "data/records/AircraftLevelData.h"
#include "data/records/GameLocalData.h"
#include "data/records/SkinData.h"
#include "engine/store/PlayerPrefs.h"
#include "screens/home/MainView.h"
#include "screens/home/NavigationView.h"
#include "screens/home/TutorialView.h"
#include "screens/upgrade/AircraftUpgradeView.h"
#include "screens/upgrade/ButtonTips.h"
#include "screens/upgrade/CoinView.h"
#include "screens/upgrade/SkinItem.h"
#include "screens/upgrade/SkinPanel.h"
#include "screens/upgrade/WeaponLevelPanel.h"
#include "screens/upgrade/WeaponUpgradeView.h"
#include "services/ProxyManager.h"
#include "tables/LT.h"
#include "tables/TableFirePower.h"
#include "ui/ContentGroup.h"
#include "ui/UIManager.h"

#include <cstdio>
#include <filesystem>
#include <string>

using namespace tavrine;

// Words are taken from left to right and each is tested against every block below, so one word may
// run several blocks and a later word overrides an earlier one: "rich poor" keeps the 900 diamonds
// but ends with 10 coins. The exit code is 2 for missing arguments, 1 when the picture can't be
// saved and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: upgrade_shot OUT.png [rich|poor|max|vip|weapon] "
                             "[aircraft|weapon|coin|tips|buy|tutorial]...\n");
        return 2;
    }
    // The store has a fixed name and is deleted before it is opened, so nothing saved by an
    // earlier run shows up in the picture.
    const std::filesystem::path prefs = std::filesystem::temp_directory_path() / "upgrade_shot_prefs.db";
    std::filesystem::remove(prefs);
    PlayerPrefs::OpenDefault(prefs);
    // A fixed clock keeps the sign-in and VIP times set below the same on each run.
    GameClock::SetNow(GameClock::Ticks(2026, 3, 10, 12));
    RegisterGameTypes();
    test::UiScene scene(1080, 2340);
    // The proxy is subscribed before D::I() is asked for it, and stays until the picture has been
    // saved.
    ProxyManager::Subscribe<DataProxy>();
    DataProxy* d = D::I();
    GameLocalData& local = d->localData();
    // Past the first launch and signed in today: the main screen behind opens nothing by itself.
    d->SetTutorial(1);
    local.lastSignDateTicks = GameClock::NowTicks();
    for (int i = 2; i < argc; ++i) {
        const std::string what = argv[i];
        if (what == "rich" || what == "weapon") {
            local.coin = 2400;
            local.diamond = 900;
            local.unlockedGameLevel = 12;
            d->skinData().skins = {1, 2};
            d->aircraftLevelData().SetPowerLevel(1, 6);
            d->aircraftLevelData().SetSpeedLevel(1, 4);
            local.coinValueLevel = 3;
        }
        if (what == "weapon") local.weaponId = 1;
        if (what == "poor") local.coin = 10;
        if (what == "max") {
            // The top level is the table's row count, so the picture follows the table when rows
            // are added.
            const int top = static_cast<int>(TableFirePower::GetAll().size());
            d->aircraftLevelData().SetPowerLevel(1, top);
            local.coin = 50;
        }
        if (what == "vip") local.lastVipTicks = GameClock::NowTicks();
        // "tutorial" opens the same screens first, because the guide started below points at a
        // button of the upgrade view.
        if (what == "aircraft" || what == "tutorial") {
            UIManager::Open<NavigationView>(UILayer::Top);
            UIManager::Open<MainView>(UILayer::Common);
            UIManager::Open<AircraftUpgradeView>(UILayer::Common);
        }
        if (what == "tutorial")
            TutorialView::Begin(AircraftUpgradeView::tutorialPowerUpBtn,
                                LT::Get("TUTORIAL_CLICK_UPDATE_POWER"), 2, nullptr);
        if (what == "weapon-view" || what == "tips") {
            UIManager::Open<NavigationView>(UILayer::Top);
            UIManager::Open<MainView>(UILayer::Common);
            auto* v = UIManager::Open<WeaponUpgradeView>(UILayer::Common);
            // These frames let the new view start up before its panel and tip button are looked
            // for; if either is missing, the tap is skipped.
            for (int f = 0; f < 30; ++f)
                scene.Frame();
            if (what == "tips" && v && v->weaponLevelPanel && v->weaponLevelPanel->powerTips)
                v->weaponLevelPanel->powerTips->OnClickTips();
        }
        if (what == "coin") {
            UIManager::Open<NavigationView>(UILayer::Top);
            UIManager::Open<MainView>(UILayer::Common);
            UIManager::Open<CoinView>(UILayer::Common);
        }
        if (what == "buy") {
            // This word acts on an upgrade view opened by an earlier word, as in "aircraft buy".
            // The tap goes to the fourth skin, hence the check for more than three items.
            auto* v = static_cast<AircraftUpgradeView*>(UIManager::Find(AircraftUpgradeView::StaticType()));
            if (v && v->skinPanel && v->skinPanel->skinGroup && v->skinPanel->skinGroup->itemList.size() > 3)
                v->skinPanel->skinGroup->itemList[3]->GetComponent<SkinItem>()->OnClickItem();
        }
    }
    // The last screens opened get forty frames to settle before the picture is taken.
    for (int i = 0; i < 40; ++i)
        scene.Frame();
    // The result is kept so that the proxy is unsubscribed whether or not the save worked.
    const bool ok = scene.Save(argv[1]);
    ProxyManager::Unsubscribe<DataProxy>();
    return ok ? 0 : 1;
}
