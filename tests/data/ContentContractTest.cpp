// The player-data rules against the game's own designer tables: what the rules rely on must be in
// the content (the constants row, formulas that evaluate, the VIP goods, the drawer skin, texts
// for every refusal).
#include "DataProxyFixture.h"

#include "data/formula/Evaluate.h"
#include "data/formula/FormulaUtil.h"
#include "engine/resources/Resources.h"
#include "tables/CT.h"
#include "tables/LT.h"

#include <cmath>

namespace tavrine::test {
namespace {

// Each test gets a fresh store and reads its tables from the asset root, unlike ProxyTest, which
// sets small rows of its own.
class DataContent : public StoreFixture {
protected:
    // The root changes before the tables are reset, so that their next load reads the game's
    // assets. The records are reloaded last, when the store and the tables are both in place.
    void SetUp() override {
        StoreFixture::SetUp();
        mOldRoot = Resources::root();
        Resources::SetRoot(TAVRINE_TEST_ASSETS);
        for (const auto& e : TableRegistry::All())
            e.resetForTests();
        ASSERT_TRUE(Resources::Find("Tables/TableConst").has_value()) << "build the assets first";
        GameLocalData::Reload();
        AircraftLevelData::Reload();
        SkinData::Reload();
        BookData::Reload();
    }
    // The tables are reset here too, so that rows read from the assets do not reach a later test.
    void TearDown() override {
        for (const auto& e : TableRegistry::All())
            e.resetForTests();
        Resources::SetRoot(mOldRoot);
        StoreFixture::TearDown();
    }
    std::filesystem::path mOldRoot;
};

TEST_F(DataContent, EveryFormulaEvaluatesForANewAndAnAdvancedPlayer) {
    // A missing constants row stops the test here, before any formula text is read from it.
    ASSERT_EQ(TableConst::Get(std::string("default")) != nullptr, true);
    const TableConst& c = CT::table();
    const std::string formulas[] = {c.formulaArgsVirusHp(), c.formulaArgsVirusSpawnCount(),
                                    c.formulaArgsCoinExchange(), c.formulaArgsDailySignCoin()};
    for (int stage = 0; stage < 2; ++stage) {
        // Stage 0 uses the record as loaded. Stage 1 moves the inputs to the far end: the game
        // level equals the number of level rows, the streak is negative and fire power is at its
        // top level.
        if (stage == 1) {
            GameLocalData::Instance().gameLevel = static_cast<int32_t>(TableGameLevel::GetAll().size());
            GameLocalData::Instance().unlockedGameLevel = GameLocalData::Instance().gameLevel;
            GameLocalData::Instance().streak = -4;
            AircraftLevelData::Instance().SetPowerLevel(1, PlayerStats::firePowerMaxLevel());
        }
        for (const auto& f : formulas) {
            LogCapture log;
            auto v = FormulaUtil::TryExpresso(f);
            ASSERT_TRUE(v.has_value()) << f;
            // A division by zero that gives infinity or NaN fails here, and so does a zero or
            // negative result.
            EXPECT_TRUE(std::isfinite(*v) && *v > 0) << f << " = " << *v << " at stage " << stage;
        }
    }
}

TEST_F(DataContent, TheRulesFindTheRowsTheyNeed) {
    EXPECT_GT(CT::table().energyMax(), 0);
    EXPECT_GT(CT::table().energyRecoverInterval(), 0);
    const TableShop* vip = TableShop::Get(6);
    ASSERT_NE(vip, nullptr) << "the VIP screen sells goods 6";
    EXPECT_EQ(vip->type(), 2);
    // The skin is found by its unlock type, so its id may change in the table without breaking
    // this check.
    EXPECT_NE(TableSkin::Get([](const TableSkin& r) { return r.unlockType() == "SKIN_DRAWER"; }), nullptr);
    for (int day = 1; day <= 7; ++day)
        EXPECT_NE(TableDailySign::Get(day), nullptr) << day;
    // A new player starts at level 1 of these upgrades, so each table needs a row with id 1.
    EXPECT_NE(TableFirePower::Get(1), nullptr);
    EXPECT_NE(TableFireSpeed::Get(1), nullptr);
    EXPECT_NE(TableCoinValue::Get(1), nullptr);
    EXPECT_NE(TableCoinIncome::Get(1), nullptr);
    EXPECT_NE(TableGameLevel::Get(1), nullptr);
    for (const char* key : {"ALREADY_LEVEL_MAX", "UPGRADE_LACK_OF_COIN", "CANNOT_EXCEED_FIRE_SPEED_LEVEL",
                            "CANNOT_EXCEED_FIRE_POWER_LEVEL", "EXCHANGE_DIAMOND_NOT_ENOUGH",
                            "NOT_REACH_WEAPON_UNLOCK_GAME_LEVEL", "GAME_LEVEL_LOCKED", "GAME_LEVEL_INVALID",
                            "VIRUS_LOCKED", "VIRUS_COLLECT_NOT_ENOUGH", "COLLECT_FINISH", "DRAWER_THANKS",
                            "SKIN_SYSTEM_UNLOCKED", "PURCHASE_FAILED"})
        EXPECT_NE(TableLanguage::Get(std::string(key)), nullptr) << key;
}

TEST_F(DataContent, ANewPlayersFirstStepsWork) {
    DataServices::Reset();
    DataProxy proxy;
    proxy.UpdateEnergy();
    EXPECT_EQ(proxy.energy(), CT::table().energyMax());
    // The balance is exactly the price, so the upgrade also shows that equal coins are enough.
    GameLocalData::Instance().coin = proxy.firePowerUpCost();
    proxy.FirePowerUp();
    EXPECT_EQ(proxy.firePowerLevel(), 2);
    EXPECT_TRUE(proxy.CanDailySign());
    proxy.DailySign(1);
    // Day 1 may pay in coins or diamonds depending on its row, so the two balances are added.
    EXPECT_GT(proxy.coin() + proxy.diamond(), 0) << "day 1 pays something";
    EXPECT_EQ(proxy.signDays(), 2);
    // This replaces whatever day 1 paid, so a balance of 0 afterwards shows that the exchange took
    // exactly 10.
    GameLocalData::Instance().diamond = 10;
    proxy.ExchangeCoin(10);
    EXPECT_GT(proxy.coin(), 0);
    EXPECT_EQ(proxy.diamond(), 0);
}

} // namespace
} // namespace tavrine::test
