// Every data-proxy operation that changes the player's records has written the change to the store
// file when it returns: the record read back afresh holds it, with no later save to help.
#include "DataProxyFixture.h"

#include "tables/TablePlantSource.h"

#include <functional>
#include <sstream>

namespace tavrine::test {
namespace {

// Writes what a case reads back, so a wrong value shows what the disk holds.
void Put(std::ostream& os, bool v) {
    // A stream prints a bool as 1 or 0 by default, so the word is written out to match
    // expectations such as "rated true". For a bool this plain function wins over the template
    // below.
    os << (v ? "true" : "false");
}
// The fallback for numbers and text labels. Vectors and maps go to the overloads further down,
// which are more specialised and so the better match.
template <class T> void Put(std::ostream& os, const T& v) {
    os << v;
}
// Elements go straight to the stream, so they need an operator<< of their own. Default float
// formatting drops trailing zeros, which is why 3.0 and 0.75 read back as "[3,0.75]".
template <class T> void Put(std::ostream& os, const std::vector<T>& v) {
    os << '[';
    for (size_t i = 0; i < v.size(); ++i)
        os << (i ? "," : "") << v[i];
    os << ']';
}
// A std::map iterates in key order, so the text does not depend on the order of insertion and can
// be compared whole.
template <class K, class V> void Put(std::ostream& os, const std::map<K, V>& m) {
    os << '{';
    bool first = true;
    for (const auto& [k, v] : m) {
        os << (first ? "" : ",") << k << ':' << v;
        first = false;
    }
    os << '}';
}
// Joins its arguments with single spaces: Text("coin", 27, "diamond", 1) gives "coin 27 diamond
// 1". The fold runs left to right and clears the flag after the first argument, so no space leads
// the text.
template <class... T> std::string Text(const T&... v) {
    std::ostringstream os;
    bool first = true;
    ((os << (first ? "" : " "), Put(os, v), first = false), ...);
    return os.str();
}
// Whole seconds from a stored time to the test's fixed now.
long long Ago(int64_t ticks) {
    return static_cast<long long>(GameClock::SecondsSince(ticks));
}

// Loads a new record instead of asking the proxy, whose live object would show a change even if
// nothing had been written.
GameLocalData Local() {
    return GameLocalData::Load();
}

// One row of the table: the test runs before, reads disk, runs op and reads disk again. The
// callbacks get the proxy as an argument because the rows are shared data, while the proxy belongs
// to the running test.
struct SaveCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(DataProxy&)> before; // live changes only, never saved by the case itself
    std::function<void(DataProxy&)> op;
    std::function<std::string()> disk; // the changed fields, read back from the file
    std::string expected;
};

// googletest finds this by argument-dependent lookup when it prints the parameter; without it the
// output would be the struct's raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

// Fills the before slot of cases that need no preparation. The test calls that slot
// unconditionally, and an empty std::function would throw std::bad_function_call.
void Nothing(DataProxy&) {}

// The live record, for the before steps. Edits made through it stay in memory until something
// saves: ExchangeCoin starts from 7 coins and 3 diamonds set here, and its op must store 27 and 1.
GameLocalData& L(DataProxy& d) {
    return d.localData();
}

// The table is built on first use, when googletest registers the parameterized tests and no
// fixture exists yet. Whatever needs the clock, the tables or the proxy therefore belongs inside a
// callback, as the GameClock::NowTicks() calls do.
const std::vector<SaveCase>& Cases() {
    static const std::vector<SaveCase> cases = {
        // Currencies and exchanges.
        {"AddDiamond", Nothing, [](DataProxy& d) { d.AddDiamond(5); },
         [] { return Text("diamond", Local().diamond); }, "diamond 5"},
        {"AddDiamondWithEffect", Nothing, [](DataProxy& d) { d.AddDiamondWithEffect(4); },
         [] { return Text("diamond", Local().diamond); }, "diamond 4"},
        {"ExchangeCoin", [](DataProxy& d) { L(d).diamond = 3, L(d).coin = 7; },
         [](DataProxy& d) { d.ExchangeCoin(2); },
         [] { return Text("coin", Local().coin, "diamond", Local().diamond); }, "coin 27 diamond 1"},
        {"ExchangeEnergy", [](DataProxy& d) { L(d).diamond = 3; }, [](DataProxy& d) { d.ExchangeEnergy(2); },
         [] { return Text("energy", Local().energy, "diamond", Local().diamond); }, "energy 10 diamond 1"},
        // Upgrades: the coins and the level go together.
        {"FirePowerUp", [](DataProxy& d) { L(d).coin = 150; }, [](DataProxy& d) { d.FirePowerUp(); },
         [] { return Text("coin", Local().coin, "power", AircraftLevelData::Load().GetPowerLevel(1)); },
         "coin 50 power 2"},
        {"FireSpeedUp", [](DataProxy& d) { L(d).coin = 80; }, [](DataProxy& d) { d.FireSpeedUp(); },
         [] { return Text("coin", Local().coin, "speed", AircraftLevelData::Load().GetSpeedLevel(1)); },
         "coin 30 speed 2"},
        {"CoinValueLevelUp", [](DataProxy& d) { L(d).coin = 45; }, [](DataProxy& d) { d.CoinValueLevelUp(); },
         [] { return Text("coin", Local().coin, "level", Local().coinValueLevel); }, "coin 15 level 2"},
        {"CoinIncomeLevelUp", [](DataProxy& d) { L(d).coin = 45; },
         [](DataProxy& d) { d.CoinIncomeLevelUp(); },
         [] { return Text("coin", Local().coin, "level", Local().coinIncomeLevel); }, "coin 5 level 2"},
        {"WeaponSpeedLevelUp",
         [](DataProxy& d) {
             // The upgrade costs 20 of these 30 coins, leaving 10. The weapon id is the one disk
             // asks WeaponLevelData for.
             L(d).weaponId = 1, L(d).coin = 30;
             d.aircraftLevelData().SetSpeedLevel(1, 2);
         },
         [](DataProxy& d) { d.WeaponSpeedLevelUp(); },
         [] { return Text("coin", Local().coin, "speed", WeaponLevelData::Load().GetSpeedLevel(1)); },
         "coin 10 speed 2"},
        {"WeaponPowerLevelUp",
         [](DataProxy& d) {
             // Same shape as the speed case, but here 25 of the 30 coins are spent, leaving 5.
             L(d).weaponId = 1, L(d).coin = 30;
             d.aircraftLevelData().SetPowerLevel(1, 2);
         },
         [](DataProxy& d) { d.WeaponPowerLevelUp(); },
         [] { return Text("coin", Local().coin, "power", WeaponLevelData::Load().GetPowerLevel(1)); },
         "coin 5 power 2"},
        // Idle income.
        {"FirstIncomeReadStartsThePool", Nothing, [](DataProxy& d) { (void)d.coinIncomeTotal(); },
         [] { return Text("started", Ago(Local().lastTakeIncomeTicks), "s ago"); }, "started 0 s ago"},
        {"TakeIncomeCoins",
         [](DataProxy& d) {
             // Puts the last taking 100 seconds back so that there is income to collect. The coins
             // and the new time must both reach the file; an old time left there would let the
             // same span be paid again after a restart.
             L(d).lastTakeIncomeTicks = GameClock::NowTicks() - 100 * GameClock::kTicksPerSecond;
         },
         [](DataProxy& d) { d.TakeIncomeCoins(2); },
         [] { return Text("coin", Local().coin, "taken", Ago(Local().lastTakeIncomeTicks), "s ago"); },
         "coin 100 taken 0 s ago"},
        // Energy.
        {"UpdateEnergy",
         [](DataProxy& d) {
             L(d).energy = 3;
             // A wait of 700 seconds is enough to bring 3 energy up to 5. The next case starts at
             // 5, where the amount stays and the reference time moves to now.
             L(d).lastEnergyTicks = GameClock::NowTicks() - 700 * GameClock::kTicksPerSecond;
         },
         [](DataProxy& d) { d.UpdateEnergy(); }, [] { return Text("energy", Local().energy); }, "energy 5"},
        {"EnergyFoundFull", [](DataProxy& d) { L(d).energy = 5; }, [](DataProxy& d) { d.UpdateEnergy(); },
         [] { return Text("energy", Local().energy, "reference", Ago(Local().lastEnergyTicks), "s ago"); },
         "energy 5 reference 0 s ago"},
        {"AddEnergy", Nothing, [](DataProxy& d) { d.AddEnergy(3); },
         [] { return Text("energy", Local().energy); }, "energy 3"},
        {"CostEnergy", [](DataProxy& d) { L(d).energy = 5; }, [](DataProxy& d) { d.CostEnergy(2); },
         [] { return Text("energy", Local().energy); }, "energy 3"},
        // Levels, battle results and weapons.
        {"SelectGameLevel", [](DataProxy& d) { L(d).unlockedGameLevel = 4; },
         [](DataProxy& d) { d.SelectGameLevel(3); }, [] { return Text("level", Local().gameLevel); },
         "level 3"},
        {"UnlockNewLevel", Nothing, [](DataProxy& d) { d.UnlockNewLevel(); },
         [] { return Text("unlocked", Local().unlockedGameLevel); }, "unlocked 2"},
        {"BattleEndWin",
         [](DataProxy& d) {
             // Two kills of the same virus, counted only in memory so far. BattleEnd has to write
             // them along with the level results, hence "kills 2".
             d.BookAddCollectCount(7);
             d.BookAddCollectCount(7);
         },
         [](DataProxy& d) { d.BattleEnd(true); },
         [] {
             // One load serves the level, streak and energy fields, so they come from the same
             // reading of the store.
             GameLocalData g = Local();
             return Text("level", g.gameLevel, "unlocked", g.unlockedGameLevel, "streak", g.streak, "energy",
                         g.energy, "kills", BookData::Load().Get(7));
         },
         "level 2 unlocked 2 streak 1 energy 2 kills 2"},
        {"BattleEndLoss",
         [](DataProxy& d) {
             // Losses run the streak below zero. Starting at -1 rather than 0 shows that a loss
             // extends the run to -2 instead of just setting it to -1.
             L(d).streak = -1;
             d.BookAddCollectCount(7);
         },
         [](DataProxy& d) { d.BattleEnd(false); },
         [] { return Text("streak", Local().streak, "kills", BookData::Load().Get(7)); },
         "streak -2 kills 1"},
        {"GameEndReceive",
         [](DataProxy& d) {
             d.battleResultPending = true;
             // Stands in for the service that reports the battle's coins: 40 times the argument 3
             // gives the expected 120.
             DataServices::battleGetCoin = [] { return 40.0f; };
         },
         [](DataProxy& d) { d.GameEndReceive(3); }, [] { return Text("coin", Local().coin); }, "coin 120"},
        {"ChangeWeapon", [](DataProxy& d) { L(d).unlockedGameLevel = 5; },
         [](DataProxy& d) { d.ChangeWeapon(2); }, [] { return Text("weapon", Local().weaponId); },
         "weapon 2"},
        {"TrialOfferAfterALoss",
         [](DataProxy& d) {
             L(d).unlockedGameLevel = 3, L(d).streak = -1;
             // Marks the trial day as already begun. The next case leaves this time unset, and
             // there the same call takes the count from 2 to 0 and stamps the day itself.
             L(d).lastTrialTicks = GameClock::NowTicks();
         },
         [](DataProxy& d) { (void)d.GetTrialWeaponID(); },
         [] { return Text("offer", Local().trialWeaponID); }, "offer 1"},
        {"TrialDayStarts", [](DataProxy& d) { L(d).unlockedGameLevel = 3, L(d).trialCount = 2; },
         [](DataProxy& d) { (void)d.GetTrialWeaponID(); },
         [] {
             return Text("trials", Local().trialCount, "day started", Ago(Local().lastTrialTicks), "s ago");
         },
         "trials 0 day started 0 s ago"},
        {"TrialBegin",
         [](DataProxy& d) {
             L(d).unlockedGameLevel = 3, L(d).trialWeaponID = 1;
             L(d).lastTrialTicks = GameClock::NowTicks();
         },
         [](DataProxy& d) { d.TrialBegin(); }, [] { return Text("in trial", Local().isInTrial); },
         "in trial true"},
        {"TrialEnd", [](DataProxy& d) { L(d).trialWeaponID = 1, L(d).isInTrial = true; },
         [](DataProxy& d) { d.TrialEnd(); },
         [] {
             GameLocalData g = Local();
             // Ending a trial withdraws the offer, clears the flag and adds one to the trials
             // used, so the three are compared together.
             return Text("offer", g.trialWeaponID, "in trial", g.isInTrial, "trials", g.trialCount);
         },
         "offer 0 in trial false trials 1"},
        // Daily sign-in and tasks.
        {"DailySign", Nothing, [](DataProxy& d) { d.DailySign(1); },
         [] { return Text("next day", Local().signDays, "coin", Local().coin); }, "next day 2 coin 500"},
        {"CheckDailyTaskRefresh", Nothing, [](DataProxy& d) { d.CheckDailyTaskRefresh(); },
         [] { return Text("refreshed", Ago(DailyTaskData::Load().lastLogInTicks), "s ago"); },
         "refreshed 43200 s ago"}, // today's midnight
        {"AddDailyTaskProgress", Nothing, [](DataProxy& d) { d.AddDailyTaskProgress(4, 2); },
         [] { return Text("tasks", DailyTaskData::Load().taskMap); }, "tasks {1:1,4:2}"},
        {"AddDailyTaskRecord", [](DataProxy& d) { d.dailyTaskData().taskMap[4] = 1; },
         [](DataProxy& d) { d.AddDailyTaskRecord(4); },
         [] { return Text("collected", DailyTaskData::Load().recordMap, "coin", Local().coin); },
         "collected {4:1} coin 500"},
        // Virus book, VIP and skins.
        {"BookCollect",
         [](DataProxy& d) {
             // Twelve kills are enough for the first book reward. Collecting it moves the index to
             // 1 and pays 5 diamonds, while the kill count stays at 12.
             for (int i = 0; i < 12; ++i)
                 d.BookAddCollectCount(7);
         },
         [](DataProxy& d) { d.BookCollect(7); },
         [] {
             BookData b = BookData::Load();
             return Text("kills", b.Get(7), "index", b.GetIndex(7), "diamond", Local().diamond);
         },
         "kills 12 index 1 diamond 5"},
        {"ReceiveVipReward",
         [](DataProxy& d) { L(d).lastVipTicks = GameClock::NowTicks() - 10 * GameClock::kTicksPerSecond; },
         [](DataProxy& d) { d.ReceiveVipReward(); },
         [] {
             GameLocalData g = Local();
             // The stored day is compared with the clock's own day of the year, so the expected
             // text does not depend on the date the tests run at.
             return Text("diamond", g.diamond, "taken today",
                         g.lastVipRewardDays == GameClock::DayOfYear(GameClock::NowTicks()));
         },
         "diamond 5 taken today true"},
        {"UnlockSkin", Nothing, [](DataProxy& d) { d.UnlockSkin(6); },
         [] { return Text("skins", SkinData::Load().skins, "in use", SkinData::Load().curUsedSkin); },
         "skins [1,6] in use 6"},
        // Only an unlocked skin can be put on (a saved skin in use that is not unlocked is repaired).
        {"ChangeSkin", [](DataProxy& d) { d.UnlockSkin(2), d.ChangeSkin(1); }, [](DataProxy& d) { d.ChangeSkin(2); },
         [] { return Text("in use", SkinData::Load().curUsedSkin); }, "in use 2"},
        // Shop, adverts, tutorial and rating.
        {"DiamondPackPurchased", Nothing, [](DataProxy& d) { d.OnPurchaseSuccess(1, GameClock::NowTicks()); },
         [] { return Text("diamond", Local().diamond); }, "diamond 120"},
        {"VipPurchased", Nothing, [](DataProxy& d) { d.OnPurchaseSuccess(6, GameClock::NowTicks()); },
         [] { return Text("VIP since", Ago(Local().lastVipTicks), "s ago"); }, "VIP since 0 s ago"},
        {"WatchADDiamond", Nothing, [](DataProxy& d) { d.WatchADDiamond(100); },
         [] { return Text("diamond", Local().diamond); }, "diamond 100"},
        {"SetTutorial", Nothing, [](DataProxy& d) { d.SetTutorial(2); },
         [] { return Text("tutorial", Local().tutorial); }, "tutorial 2"},
        {"RateOver", Nothing, [](DataProxy& d) { d.RateOver(); },
         [] { return Text("rated", Local().isRateOver); }, "rated true"},
        // The energy drawer.
        {"AddEnergyDrawTime", Nothing, [](DataProxy& d) { d.AddEnergyDrawTime(5); },
         [] { return Text("spins", Local().drawTime); }, "spins 5"},
        {"DrawerCoins", Nothing, [](DataProxy& d) { d.GetEnergyDrawerReward(ResType::Coin, 250); },
         [] { return Text("coin", Local().coin); }, "coin 250"},
        {"DrawerEnergy", Nothing, [](DataProxy& d) { d.GetEnergyDrawerReward(ResType::Energy, 2); },
         [] { return Text("energy", Local().energy); }, "energy 2"},
        {"DrawerDiamonds", Nothing, [](DataProxy& d) { d.GetEnergyDrawerReward(ResType::Diamond, 3); },
         [] { return Text("diamond", Local().diamond); }, "diamond 3"},
        {"DrawerSkin", Nothing, [](DataProxy& d) { d.GetEnergyDrawerReward(ResType::Skin, 1); },
         [] { return Text("skins", SkinData::Load().skins, "in use", SkinData::Load().curUsedSkin); },
         "skins [1,5] in use 5"},
        // The mining planet.
        {"TryUnlockPlant", [](DataProxy& d) { L(d).coin = 100; }, [](DataProxy& d) { d.TryUnlockPlant(1); },
         [] { return Text("coin", Local().coin, "planets", PlantData::Load().ids); }, "coin 0 planets [1]"},
        {"AddPlantSource", [](DataProxy& d) { d.plantData().ids = {1}; },
         [](DataProxy& d) { d.AddPlantSource(1); },
         [] { return Text("waiting", PlantData::Load().levelDatas.at(1).sources); }, "waiting [3,0.75]"},
        {"RemovePlantSource",
         [](DataProxy& d) {
             // at() throws for a missing key instead of adding an entry, so planet 2 must already
             // have its level data from the reload in SetUp.
             LevelData& p = d.plantData().levelDatas.at(2);
             p.values[2] = 5;
             // With values[2] at 5, five whole units leave, taken from the last source backwards:
             // 4 of the 4.9, then 1 of the 2.2. That leaves 3.7, 1.2 and 0.9.
             p.sources = {3.7f, 2.2f, 4.9f};
         },
         [](DataProxy& d) { (void)d.RemovePlantSource(2); },
         [] { return Text("waiting", PlantData::Load().levelDatas.at(2).sources); }, "waiting [3.7,1.2,0.9]"},
        {"CollectCarrierLoad", Nothing,
         [](DataProxy& d) {
             // This overload takes source ids with their amounts; the next case calls the one that
             // takes a single id.
             d.CollectPlantSource({{12, 1}, {13, 4}});
         },
         [] { return Text("hut", PlantData::Load().carges); }, "hut {12:1,13:4}"},
        {"SynthesisCompletes",
         [](DataProxy& d) {
             // Source 20 is made from 2 of source 11 and 1 of source 12, so 4 and 2 fall to 2 and
             // 1 and one unit of 20 appears.
             d.plantData().carges = {{11, 4}, {12, 2}};
         },
         [](DataProxy& d) { d.CollectPlantSource(20); }, [] { return Text("hut", PlantData::Load().carges); },
         "hut {11:2,12:1,20:1}"},
        {"SellHutSource",
         [](DataProxy& d) {
             // Source 12 has the value 5, so selling one of the two pays 5 coins and leaves one in
             // the hut.
             d.plantData().carges = {{12, 2}};
         },
         [](DataProxy& d) { d.SellHutSource(12, 1); },
         [] { return Text("coin", Local().coin, "hut", PlantData::Load().carges); }, "coin 5 hut {12:1}"},
        {"PlantUpgrade", [](DataProxy& d) { L(d).coin = 6; }, [](DataProxy& d) { d.PlantUpgrade(1, 0); },
         [] { return Text("coin", Local().coin, "level", PlantData::Load().levelDatas.at(1).levels[0]); },
         "coin 0 level 2"},
        {"CheckPlantFresh",
         [](DataProxy& d) {
             d.plantData().ids = {1};
             // Ten minutes away at 3 and 0.75 units a second gives 1800 of source 11 and 450 of
             // source 12. Those rates are the amounts that one call adds in the AddPlantSource
             // case.
             d.plantData().lastLogInTicks = GameClock::NowTicks() - 600 * GameClock::kTicksPerSecond;
         },
         [](DataProxy& d) { d.CheckPlantFresh(); }, [] { return Text("hut", PlantData::Load().carges); },
         "hut {11:1800,12:450}"},
        {"UpdatePlantLeaveTime", Nothing, [](DataProxy& d) { d.UpdatePlantLeaveTime(); },
         [] { return Text("left", Ago(PlantData::Load().lastLogInTicks), "s ago"); }, "left 0 s ago"},
        {"HutDiamonds", Nothing, [](DataProxy& d) { d.AddHutCount(DataProxy::kDiamondResource, 3); },
         [] { return Text("diamond", Local().diamond); }, "diamond 3"},
    };
    return cases;
}

class SavedAtOnce : public ProxyTest, public ::testing::WithParamInterface<SaveCase> {
protected:
    // The base fixture goes first so that the rows below replace what it set up, and the reload
    // comes last so that it sees them.
    void SetUp() override {
        ProxyTest::SetUp();
        // Sources and efficiency pair up by position: planet 1 mines source 11 at 2.0 and source
        // 12 at 0.5. Its price of 100 equals the coins TryUnlockPlant starts with, which is why
        // none are left.
        SetRows<TablePlant>(
            {{{"id", 1}, {"sources", {11, 12}}, {"efficiency", {2.0, 0.5}}, {"unlockPrice", 100}},
             {{"id", 2}, {"sources", {11, 12, 13}}, {"efficiency", {1.0, 1.0, 1.0}}}});
        // The composite lists pair up by position too. Changing a value or count here changes the
        // expected texts of the selling and synthesis cases.
        SetRows<TablePlantSource>({{{"id", 11}, {"value", 3}},
                                   {{"id", 12}, {"value", 5}},
                                   {{"id", 13}, {"value", 1}},
                                   {{"id", 20}, {"compositeTargets", {11, 12}}, {"compositeCount", {2, 1}}}});
        PlantData::Reload();
    }
};

TEST_P(SavedAtOnce, TheStoreFileHoldsTheChangeWhenTheOperationReturns) {
    const SaveCase& c = GetParam();
    c.before(*proxy);
    // If the texts already matched, the last check would pass even for an op that saved nothing.
    // The fatal assertion ends the test before op runs, and it also catches a before step that
    // wrote the change itself.
    ASSERT_NE(c.disk(), c.expected) << "the case must start from a store without the change";
    c.op(*proxy);
    // Keep saves out of the gap between op and this read: one there would hide an op that changed
    // only memory.
    EXPECT_EQ(c.disk(), c.expected);
}

// The row's name ends the test's name, as in
// Operations/SavedAtOnce.TheStoreFileHoldsTheChangeWhenTheOperationReturns/UnlockSkin, so a single
// operation can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Operations, SavedAtOnce, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace tavrine::test
