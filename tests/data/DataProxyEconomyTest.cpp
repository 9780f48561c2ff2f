/*
 * Checks the rules for spending and earning: upgrades, weapon levels, energy, exchanges, idle
 * income, VIP and formula inputs. Each test writes balances and levels straight into the live
 * records, calls the proxy, then compares the records, the published events and sometimes a second
 * copy loaded from the store. Expected amounts come from the small tables that ProxyTest loads, so
 * a change to those rows changes the numbers here. Time moves only when a test advances the fixed
 * clock or sets a tick field relative to now.
 */
#include "DataProxyFixture.h"

#include "data/formula/FormulaUtil.h"

namespace tavrine::test {
namespace {

class DataEconomy : public ProxyTest {};

// The price comes from the row of the current level: level 1 costs 100, and level 2 then gives a
// fire power of 10 x 2 = 20.
TEST_F(DataEconomy, UpgradeNeedsTheFullCostAndSavesBothRecords) {
    local().coin = 99.99f; // fire power level 1 costs 100
    proxy->FirePowerUp();
    EXPECT_EQ(LastError(), "en:UPGRADE_LACK_OF_COIN");
    EXPECT_EQ(proxy->firePowerLevel(), 1);
    EXPECT_EQ(local().coin, 99.99f) << "a refusal changes nothing";

    local().coin = 100;
    // LastError() searches every recorded event, so the earlier refusal must go before an empty
    // result can mean success.
    events.clear();
    proxy->FirePowerUp();
    EXPECT_EQ(LastError(), "");
    EXPECT_EQ(proxy->firePowerLevel(), 2);
    EXPECT_EQ(proxy->firePower(), 20);
    EXPECT_EQ(local().coin, 0);
    EXPECT_TRUE(Published(EventGameData::DataChange));
    EXPECT_EQ(proxy->GetDailyTaskProgress(3), 1) << "any upgrade counts for task 3";
    // Written through: what is on disk matches.
    EXPECT_EQ(GameLocalData::Load().coin, 0);
    EXPECT_EQ(AircraftLevelData::Load().GetPowerLevel(1), 2);
    EXPECT_EQ(DailyTaskData::Load().taskMap.at(3), 1);
}

// With no coins at the top level both refusals would apply, and the maximum has to win. The top is
// 3 because each upgrade table has three rows.
TEST_F(DataEconomy, AtTheTopLevelTheMaximumIsReportedBeforeTheCoins) {
    struct Case {
        // A pointer to member lets one loop run the same check on all four upgrades.
        void (DataProxy::*up)();
        const char* what;
    } cases[] = {{&DataProxy::FirePowerUp, "fire power"},
                 {&DataProxy::FireSpeedUp, "fire speed"},
                 {&DataProxy::CoinValueLevelUp, "coin value"},
                 {&DataProxy::CoinIncomeLevelUp, "coin income"}};
    AircraftLevelData::Instance().SetPowerLevel(1, 3);
    AircraftLevelData::Instance().SetSpeedLevel(1, 3);
    local().coinValueLevel = 3;
    local().coinIncomeLevel = 3;
    local().coin = 0;
    for (const auto& c : cases) {
        events.clear();
        (proxy.get()->*c.up)();
        EXPECT_EQ(LastError(), "en:ALREADY_LEVEL_MAX") << c.what;
    }
    // Below the top level the same call works again and takes the level 1 price: 1000 - 30 = 970.
    local().coin = 1000;
    local().coinValueLevel = 1;
    proxy->CoinValueLevelUp();
    EXPECT_EQ(local().coinValueLevel, 2);
    EXPECT_EQ(local().coin, 970);
}

// The upgrade bought with skin 1 must not show on skin 2, and must still be there after changing
// back.
TEST_F(DataEconomy, EachSkinHasItsOwnAircraftLevels) {
    local().coin = 1000;
    proxy->FireSpeedUp();
    EXPECT_EQ(proxy->fireSpeedLevel(), 2);
    proxy->ChangeSkin(2);
    EXPECT_EQ(proxy->fireSpeedLevel(), 1);
    EXPECT_TRUE(Published(EventGameData::ChangeSkin));
    proxy->ChangeSkin(1);
    EXPECT_EQ(proxy->fireSpeedLevel(), 2);
}

// A weapon may not be raised above the aircraft's level of the same kind. Both start at 1, so the
// first weapon upgrade is refused until the aircraft's speed reaches 2.
TEST_F(DataEconomy, WeaponLevelsStayAtOrBelowTheAircraftsAndTrialsReportTheMaximum) {
    local().weaponId = 1;
    local().coin = 1000;
    proxy->WeaponSpeedLevelUp();
    EXPECT_EQ(LastError(), "en:CANNOT_EXCEED_FIRE_SPEED_LEVEL") << "weapon 1 = aircraft 1";
    EXPECT_EQ(local().coin, 1000);
    proxy->FireSpeedUp(); // aircraft speed 2, costs 50
    proxy->WeaponSpeedLevelUp();
    EXPECT_EQ(proxy->weaponSpeedLevel(), 2);
    EXPECT_EQ(local().coin, 1000 - 50 - 20);
    EXPECT_EQ(WeaponLevelData::Load().GetSpeedLevel(1), 2);
    // Only the aircraft's speed was raised. Its power is still 1, so the weapon's power is held
    // back separately.
    proxy->WeaponPowerLevelUp();
    EXPECT_EQ(LastError(), "en:CANNOT_EXCEED_FIRE_POWER_LEVEL");

    EXPECT_EQ(proxy->weaponSpeedMaxLevel(), 3);
    // With the trial started at now, both levels read 3, although the only weapon upgrade bought
    // so far was speed level 2.
    local().unlockedGameLevel = 3;
    local().trialWeaponID = 1;
    local().isInTrial = true;
    local().lastTrialTicks = now;
    EXPECT_EQ(proxy->weaponSpeedLevel(), 3);
    EXPECT_EQ(proxy->weaponPowerLevel(), 3);
}

struct EnergyCase {
    int energy;
    double elapsed;
    int expectedEnergy;
    double expectedSinceReference; // seconds from lastEnergyTicks to now afterwards
};

// With an interval of 300 s and a maximum of 5, 700 s from energy 3 gives two units and leaves 100
// s towards the next. From energy 4, 3000 s would give ten units, so the energy stops at 5 and the
// reference moves to now, leaving nothing over.
TEST_F(DataEconomy, EnergyRechargeCarriesThePartFinishedInterval) {
    const EnergyCase cases[] = {
        {3, 700, 5, 100}, {3, 400, 4, 100}, {4, 3000, 5, 0}, {3, 299, 3, 299}, {0, 600, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        local().energy = c.energy;
        local().lastEnergyTicks = now - static_cast<int64_t>(c.elapsed * GameClock::kTicksPerSecond);
        // An earlier row may have ended full, so the flag is cleared to keep the rows independent.
        proxy->isLastEnergyMax = false;
        proxy->UpdateEnergy();
        EXPECT_EQ(local().energy, c.expectedEnergy);
        EXPECT_DOUBLE_EQ(GameClock::SecondsSince(local().lastEnergyTicks), c.expectedSinceReference);
    }
}

TEST_F(DataEconomy, AFreshRecordFillsEnergyAndAFullOneKeepsItsReferenceMoving) {
    EXPECT_EQ(local().energy, 0);
    proxy->UpdateEnergy();
    EXPECT_EQ(local().energy, 5) << "lastEnergyTicks 0 is long ago";
    EXPECT_EQ(GameLocalData::Load().energy, 5);
    events.clear();
    GameClock::AdvanceSeconds(1000);
    proxy->UpdateEnergy();
    EXPECT_EQ(Count(EventGameData::DataChange), 0) << "staying full publishes nothing";
    local().energy = 5; // filled some other way since the last step
    // Clearing the flag makes this step see the change to full, although the energy itself does
    // not change.
    proxy->isLastEnergyMax = false;
    proxy->UpdateEnergy();
    EXPECT_EQ(Count(EventGameData::DataChange), 1) << "reaching full saves and publishes once";
    // While the energy is full the reference follows the clock, so the first unit spent waits a
    // whole interval of 300 s instead of returning at once.
    EXPECT_EQ(local().lastEnergyTicks, GameClock::NowTicks());
    proxy->CostEnergy(1);
    EXPECT_EQ(proxy->energyRechargeRemain(), 300);
    GameClock::AdvanceSeconds(299.5);
    // Half a second is left, and the remainder is rounded up to 1, so it does not show 0 too
    // early.
    EXPECT_EQ(proxy->energyRechargeRemain(), 1);
    GameClock::AdvanceSeconds(1);
    proxy->UpdateEnergy();
    EXPECT_EQ(local().energy, 5);
}

// The using declaration makes OnUpdate callable from the test, which can then drive a single
// update by hand.
struct HomeProxy : DataProxy {
    using DataProxy::OnUpdate;
};

TEST_F(DataEconomy, EnergyRechargesOnlyInTheMainState) {
    HomeProxy home;
    bool inHome = false;
    // The hook reads inHome by reference, so changing the variable switches the state between the
    // two updates.
    DataServices::isInHome = [&] { return inHome; };
    home.OnUpdate();
    EXPECT_EQ(local().energy, 0);
    inHome = true;
    home.OnUpdate();
    EXPECT_EQ(local().energy, 5);
}

// The energy exchange pays 5 for each whole diamond but takes the full 2.5. The result of 10 is
// above the recharge maximum of 5, so that limit does not apply to exchanged energy.
TEST_F(DataEconomy, ExchangesTakeDiamondsOnlyWhenTheyAreThere) {
    local().diamond = 2.5f;
    proxy->ExchangeEnergy(2.5f);
    EXPECT_EQ(local().energy, 10) << "5 x whole part of 2.5";
    EXPECT_EQ(local().diamond, 0);
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back().type, ResType::Energy);

    proxy->ExchangeCoin(1);
    EXPECT_EQ(LastError(), "en:EXCHANGE_DIAMOND_NOT_ENOUGH");
    local().diamond = 3;
    local().coin = 7;
    // The rate is 10 coins a diamond, so 7 + 2 x 10 = 27 coins and 3 - 2 = 1 diamond.
    proxy->ExchangeCoin(2); // rate cv * 10 = 10
    EXPECT_EQ(local().coin, 27);
    EXPECT_EQ(local().diamond, 1);
    EXPECT_EQ(GameLocalData::Load().coin, 27);
}

// The rate must be known before any diamond is taken. When the formula fails, both balances stay
// as they were, an error is published and the log names the formula.
TEST_F(DataEconomy, ABrokenExchangeFormulaCostsTheEnergyNothing) {
    auto rows = Constants();
    rows[0]["formulaArgsCoinExchange"] = "cv ** 10";
    SetRows<TableConst>(rows);
    local().diamond = 3;
    LogCapture log;
    proxy->ExchangeCoin(2);
    EXPECT_EQ(local().diamond, 3);
    EXPECT_EQ(local().coin, 0);
    EXPECT_TRUE(Published(EventGameData::Error));
    EXPECT_TRUE(log.Has(LogLevel::Error, "cv ** 10"));
}

// The pool grows by 0.5 a second and stops at 3600 s, so a whole day still gives 1800. Taking it
// with a factor of 2 pays 3600 and starts the pool again from zero.
TEST_F(DataEconomy, IdleIncomeStartsEmptyAndIsCapped) {
    EXPECT_EQ(proxy->coinIncomeTotal(), 0);
    EXPECT_EQ(GameLocalData::Load().lastTakeIncomeTicks, now) << "the first read starts the pool";
    GameClock::AdvanceSeconds(100);
    EXPECT_FLOAT_EQ(proxy->coinIncomeTotal(), 50); // 0.5 per second
    EXPECT_FALSE(proxy->isCoinIncomePoolFull());
    GameClock::AdvanceSeconds(86400);
    EXPECT_FLOAT_EQ(proxy->coinIncomeTotal(), 0.5f * 3600);
    EXPECT_TRUE(proxy->isCoinIncomePoolFull());
    proxy->TakeIncomeCoins(2);
    EXPECT_FLOAT_EQ(local().coin, 3600);
    EXPECT_EQ(proxy->coinIncomeTotal(), 0);
    GameClock::AdvanceSeconds(-500); // the clock set back
    EXPECT_EQ(proxy->coinIncomeTotal(), 0) << "never negative";
}

TEST_F(DataEconomy, VipTriplesIncomeAndKillCoins) {
    local().lastVipTicks = now - 10 * GameClock::kTicksPerSecond;
    EXPECT_TRUE(proxy->IsVip());
    EXPECT_FLOAT_EQ(proxy->coinIncome(), 1.5f);
    EXPECT_EQ(proxy->vipCoinValueMul(), 3);
    // Seven days are 604800 s, so this start lies one second past a week and the VIP time has run
    // out.
    local().lastVipTicks = now - 604801 * GameClock::kTicksPerSecond;
    EXPECT_FALSE(proxy->IsVip());
    EXPECT_LT(proxy->VipRemain(), 0);
    EXPECT_FLOAT_EQ(proxy->coinIncome(), 0.5f);
}

TEST_F(DataEconomy, FormulasSeeThePlayersFigures) {
    local().gameLevel = 3;
    local().unlockedGameLevel = 4;
    local().streak = -9;
    FormulaVariables v = FormulaUtil::CurrentVariables();
    EXPECT_EQ(v.fpl, 10);
    EXPECT_EQ(v.fp, 10);
    EXPECT_EQ(v.cv, 1);
    EXPECT_EQ(v.gl, 3);
    EXPECT_EQ(v.ugl, 4);
    // The streak of -9 reaches the formulas as -6, so a long run cannot push them further.
    EXPECT_EQ(v.sk, -6);
    EXPECT_FLOAT_EQ(FormulaUtil::Expresso("fpl / gl"), 10.0f / 3.0f);
    // Size 3 picks the third entry of coinValue, which is 4, so the result is 4 x 2 x 1.5 = 12.
    // Size 9 has no entry.
    EXPECT_EQ(FormulaUtil::CoinConvert(3, 2, 1.5f), 12);
    LogCapture log;
    EXPECT_EQ(FormulaUtil::CoinConvert(9, 1, 1), 0) << "a size beyond the table pays nothing";
}

} // namespace
} // namespace tavrine::test
