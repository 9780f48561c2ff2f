/*
 * Builds the world that the proxy tests run in and records what the proxy sends out. SetUp opens
 * the store, fixes the clock, installs the service hooks, loads the tables, reloads the records
 * and only then creates the proxy, because each step may rely on those before it. Tests change
 * records through local() or replace table rows, call the proxy, and read the results from events,
 * toasts and effects. TearDown undoes the global state, since the clock, services, tables and
 * event bus are shared by the whole test program.
 */
#pragma once

#include "support/Records.h"
#include "support/TableRows.h"

#include "DataTestSupport.h"

#include "data/GameClock.h"
#include "data/proxy/DataProxy.h"
#include "data/records/AircraftLevelData.h"
#include "data/records/BookData.h"
#include "data/records/DailyTaskData.h"
#include "data/records/GameLocalData.h"
#include "data/records/PlantData.h"
#include "data/records/SkinData.h"
#include "data/records/WeaponLevelData.h"
#include "engine/core/EventBus.h"
#include "tables/TableCoinIncome.h"
#include "tables/TableCoinValue.h"
#include "tables/TableConst.h"
#include "tables/TableCrypto.h"
#include "tables/TableDailySign.h"
#include "tables/TableDailyTask.h"
#include "tables/TableFirePower.h"
#include "tables/TableFireSpeed.h"
#include "tables/TableGameLevel.h"
#include "tables/TableLanguage.h"
#include "tables/TablePlant.h"
#include "tables/TablePlantSource.h"
#include "tables/TableRegistry.h"
#include "tables/TableShop.h"
#include "tables/TableSkin.h"
#include "tables/TableWeapon.h"
#include "tables/TableWeaponPowerLevel.h"
#include "tables/TableWeaponSpeedLevel.h"

#include <nlohmann/json.hpp>

namespace tavrine::test {

// A player store on a temporary file, small designer tables, a fixed clock and a data proxy whose
// events are recorded.
class ProxyTest : public StoreFixture {
protected:
    // An override in a derived fixture must call this first, and must reload the records whose
    // contents depend on any table it then replaces.
    void SetUp() override {
        StoreFixture::SetUp();
        // The member keeps the starting time. Advancing the clock does not change it, so tests can
        // still measure from the start.
        now = GameClock::Ticks(2026, 3, 10, 12);
        GameClock::SetNow(now);
        // The reset comes before the hooks are installed, as it would otherwise remove them.
        DataServices::Reset();
        DataServices::showToast = [this](const std::string& t) { toasts.push_back(t); };
        DataServices::playResAdd = [this](ResType type, float n) { effects.push_back({type, n}); };
        LoadTables();
        ReloadRecords();
        // Subscribing before the proxy is created also records anything published during its
        // construction.
        mSub = EventBus::Subscribe<EventGameData>([this](const EventGameData& e) {
            events.push_back({e.action, e.errorMsg});
        });
        proxy = std::make_unique<DataProxy>();
    }

    // The subscription holds a pointer to this fixture, so it is removed first. The proxy goes
    // next, while the services and the store are still there, and the clock is then released from
    // its fixed time.
    void TearDown() override {
        EventBus::Unsubscribe<EventGameData>(mSub);
        proxy.reset();
        DataServices::Reset();
        GameClock::SetNow(std::nullopt);
        StoreFixture::TearDown();
        // The live records read the next store afresh by themselves.
        for (const auto& e : TableRegistry::All())
            e.resetForTests();
    }

    // The namespace prefix is needed: without it the name would find this same method and call
    // itself forever.
    static void ReloadRecords() { test::ReloadRecords(); }

    // Constants and the texts the refusals use; tests change single rows as they need.
    static TableJson Constants() {
        // The outer braces make an array with one row, so a test can take a copy, change a field
        // of rows[0] and pass it to SetRows.
        return {{{"id", "default"},
                 {"noTouchSlowDown", 0.3},
                 {"coinValue", {1, 2, 4}},
                 {"weaponUnlockLevel", 3},
                 {"maxWeaponTrialCount", 2},
                 {"energyRecoverInterval", 300},
                 {"energyRecoverWin", 2},
                 {"energyBattleCost", 1},
                 {"energyMax", 5},
                 {"energyExchange", 5},
                 {"coinIncomeMaxDuration", 3600.0},
                 {"bookVirusCollectKillCount", {10, 50}},
                 {"bookVirusCollectRewardDiamond", {5, 20}},
                 {"bookVirusCollectNeedPlayAD", {0, 1}},
                 {"formulaArgsCoinExchange", "cv * 10"},
                 {"formulaArgsDailySignCoin", "max(gl, 50)"},
                 {"drawCost", 1},
                 {"drawCost5Times", 4},
                 {"plantMinSpeed", 1.5},
                 {"plantMoveSpeed", 2.0},
                 {"plantTransfportCount", 3}}};
    }

    // Every number here is small and easy to multiply by hand. Many expectations depend on them,
    // so search the tests before changing a row.
    static void LoadTables() {
        SetRows<TableConst>(Constants());
        TableJson texts = TableJson::array();
        // The English text is the key with a prefix, so a test can tell from the message which
        // refusal was given.
        for (const char* key :
             {"ALREADY_LEVEL_MAX", "UPGRADE_LACK_OF_COIN", "CANNOT_EXCEED_FIRE_SPEED_LEVEL",
              "CANNOT_EXCEED_FIRE_POWER_LEVEL", "EXCHANGE_DIAMOND_NOT_ENOUGH", "GAME_LEVEL_LOCKED",
              "GAME_LEVEL_INVALID", "NOT_REACH_WEAPON_UNLOCK_GAME_LEVEL", "VIRUS_LOCKED",
              "VIRUS_COLLECT_NOT_ENOUGH", "COLLECT_FINISH", "DRAWER_THANKS", "PURCHASE_FAILED"})
            texts.push_back({{"id", key}, {"cn", "中文"}, {"en", std::string("en:") + key}});
        // The placeholder stands for the skin's name, which the SKIN_RED text below supplies for
        // skin 6.
        texts.push_back({{"id", "SKIN_SYSTEM_UNLOCKED"}, {"en", "Skin {0} unlocked"}});
        texts.push_back({{"id", "SKIN_RED"}, {"en", "Red"}});
        SetRows<TableLanguage>(texts);
        TableJson power = TableJson::array(), speed = TableJson::array(), value = TableJson::array(),
                  income = TableJson::array();
        // Three rows make level 3 the top. Figures and prices grow with the level: fire power
        // gives 10, 20, 30 and costs 100, 200, 300.
        for (int i = 1; i <= 3; ++i) {
            power.push_back({{"id", i}, {"power", 10.0 * i}, {"upcost", 100.0 * i}});
            speed.push_back({{"id", i}, {"fireSpeed", 2.0 * i}, {"upcost", 50.0 * i}});
            value.push_back({{"id", i}, {"value", 1.0 * i}, {"upcost", 30.0 * i}});
            income.push_back({{"id", i}, {"income", 0.5 * i}, {"upcost", 40.0 * i}});
        }
        SetRows<TableFirePower>(power);
        SetRows<TableFireSpeed>(speed);
        SetRows<TableCoinValue>(value);
        SetRows<TableCoinIncome>(income);
        TableJson levels = TableJson::array();
        for (int i = 1; i <= 6; ++i)
            levels.push_back({{"id", i}, {"firePowerLimitation", 10.0}});
        SetRows<TableGameLevel>(levels);
        // Weapon 1 unlocks at game level 3 and weapon 2 at 5, so a test can reach a level where
        // just the first is available.
        SetRows<TableWeapon>({{{"id", 1}, {"unlockLevel", 3}}, {{"id", 2}, {"unlockLevel", 5}}});
        TableJson wspeed = TableJson::array(), wpower = TableJson::array();
        // The row id runs on across both weapons so that it stays unique: weapon 2 at level 1 gets
        // id 4. The weapon and level columns identify the upgrade.
        int rowId = 1;
        for (int w = 1; w <= 2; ++w)
            for (int l = 1; l <= 3; ++l, ++rowId) {
                wspeed.push_back({{"id", rowId}, {"weaponId", w}, {"level", l}, {"upCost", 20.0 * l}});
                wpower.push_back({{"id", rowId}, {"weaponId", w}, {"level", l}, {"upCost", 25.0 * l}});
            }
        SetRows<TableWeaponSpeedLevel>(wspeed);
        SetRows<TableWeaponPowerLevel>(wpower);
        // Skins 2 to 4 share one unlock type with rising values of 5, 10 and 20, skin 5 is the
        // drawer's, and skins 1 and 6 have no unlock type.
        SetRows<TableSkin>(
            {{{"id", 1}, {"nameID", "SKIN_BASE"}},
             {{"id", 2}, {"nameID", "SKIN_LEVEL"}, {"value", 5}, {"unlockType", "SKIN_LEVEL"}},
             {{"id", 3}, {"nameID", "SKIN_LEVEL"}, {"value", 10}, {"unlockType", "SKIN_LEVEL"}},
             {{"id", 4}, {"nameID", "SKIN_LEVEL"}, {"value", 20}, {"unlockType", "SKIN_LEVEL"}},
             {{"id", 5}, {"nameID", "SKIN_DRAWER"}, {"unlockType", "SKIN_DRAWER"}},
             {{"id", 6}, {"nameID", "SKIN_RED"}}});
        TableJson sign = TableJson::array();
        for (int d = 1; d <= 7; ++d)
            sign.push_back({{"id", d}, {"type", 2}, {"count", 10.0}});
        SetRows<TableDailySign>(sign);
        // A progress of 1 means that a single step is enough for each task.
        TableJson tasks = TableJson::array();
        for (int t = 1; t <= 6; ++t)
            tasks.push_back({{"id", t}, {"progress", 1}, {"coin", 5}, {"diamind", 0}});
        SetRows<TableDailyTask>(tasks);
        // One row for each of the types 0, 1 and 2. Goods 6 has type 2, as the game's own table
        // must have too.
        SetRows<TableShop>({{{"id", 1}, {"type", 0}, {"diamonds", 100}, {"extra", 20}},
                            {{"id", 6}, {"type", 2}},
                            {{"id", 7}, {"type", 1}}});
        SetRows<TablePlant>({{{"id", 1}, {"sources", {1, 2}}}, {{"id", 2}, {"sources", {3}}}});
    }

    // Asks for the live record on each call, so that no reference is kept across a reload.
    GameLocalData& local() { return GameLocalData::Instance(); }

    bool Published(EventGameData::Action action) const {
        for (const auto& e : events)
            if (e.action == action) return true;
        return false;
    }
    // Each comparison adds 1 or 0, so the sum is the number of events with that action.
    int Count(EventGameData::Action action) const {
        int n = 0;
        for (const auto& e : events)
            n += e.action == action;
        return n;
    }
    // The last Error message, or "" when none was published.
    std::string LastError() const {
        // Searches from the newest event back, so later events of other kinds do not hide the
        // error. An error from an earlier step is still found unless the test clears the list.
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->action == EventGameData::Error) return it->message;
        return "";
    }

    struct Event {
        // The action and text are copied, because the published event is only borrowed during the
        // callback.
        EventGameData::Action action;
        std::string message;
    };
    struct Effect {
        ResType type;
        float count;
    };
    int64_t now = 0;
    std::unique_ptr<DataProxy> proxy;
    std::vector<Event> events;
    std::vector<std::string> toasts;
    std::vector<Effect> effects;

private:
    // Kept so that TearDown can end exactly this subscription.
    EventBus::SubscriptionId mSub = 0;
};

} // namespace tavrine::test
