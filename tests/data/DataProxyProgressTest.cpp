/*
 * Checks how battles, rewards, daily limits, purchases and unlocks change the player's record.
 * Each test sets fields through local(), calls the proxy as the game would, then looks at the same
 * record and at the events, toasts or effects raised on the way. Where saving matters, it also
 * calls Load() to read a second copy from the store. Steps within a test build on each other,
 * since the clock, the record and the collected events carry over from one call to the next.
 */
#include "DataProxyFixture.h"

#include "engine/core/GameRandom.h"

namespace tavrine::test {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DataProgress : public ProxyTest {};

// A result against the run only brings the streak back to 0: -3 and a win give 0, not 1. The
// record keeps counting past the limit while the getter does not, so -8 and a loss store -9 but
// read as -6.
TEST_F(DataProgress, StreakRulesAndTheirClamp) {
    struct Case {
        int saved;
        bool win;
        int after;
        // What streak() reports, held within -6 to 6.
        int read;
    } cases[] = {{-3, true, 0, 0},    {0, true, 1, 1}, {2, false, 0, 0},
                 {-8, false, -9, -6}, {7, true, 8, 6}, {0, false, -1, -1}};
    local().gameLevel = 1;
    local().unlockedGameLevel = 6; // winning an old level unlocks nothing
    for (const auto& c : cases) {
        local().streak = c.saved;
        proxy->BattleEnd(c.win);
        EXPECT_EQ(local().streak, c.after) << c.saved << (c.win ? " win" : " loss");
        EXPECT_EQ(proxy->streak(), c.read);
        EXPECT_EQ(proxy->gameEndWin, c.win);
    }
    EXPECT_EQ(GameLocalData::Load().streak, -1) << "the last case is on disk";
}

TEST_F(DataProgress, WinningTheFrontierLevelUnlocksAndSelectsTheNext) {
    int adsLevel = 0;
    // The hook keeps a reference to adsLevel, so it must not be called after this test returns.
    DataServices::selectAdsLevel = [&](int32_t level) { adsLevel = level; };
    local().gameLevel = 5;
    local().unlockedGameLevel = 5;
    local().energy = 1;
    proxy->BattleEnd(true);
    EXPECT_EQ(local().unlockedGameLevel, 6);
    EXPECT_EQ(local().gameLevel, 6);
    EXPECT_EQ(adsLevel, 6);
    EXPECT_TRUE(Published(EventGameData::UnlockNewLevel));
    EXPECT_TRUE(Published(EventGameData::DataChange));
    EXPECT_EQ(local().energy, 3) << "energyRecoverWin";
    EXPECT_EQ(GameLocalData::Load().unlockedGameLevel, 6);

    // Events pile up across calls. Without this the UnlockNewLevel of the first win would still be
    // found below.
    events.clear();
    proxy->BattleEnd(true); // level 6 is the last row
    EXPECT_EQ(local().unlockedGameLevel, 6);
    EXPECT_EQ(local().gameLevel, 6);
    EXPECT_FALSE(Published(EventGameData::UnlockNewLevel));

    // Level 3 lies behind the frontier of 6, so the win is a replay.
    local().gameLevel = 3;
    proxy->BattleEnd(true);
    EXPECT_EQ(local().gameLevel, 3) << "an older level leaves the selection alone";
}

TEST_F(DataProgress, UnlockingTheWeaponLevelHandsOutWeaponOne) {
    local().gameLevel = 2;
    local().unlockedGameLevel = 2;
    // Winning level 2 at the frontier opens level 3, and the weapon is equipped by that same call.
    proxy->BattleEnd(true);
    EXPECT_EQ(local().weaponId, 1);
    // A refused change reports an error and leaves weapon 1 in hand.
    proxy->ChangeWeapon(2);
    EXPECT_EQ(LastError(), "en:NOT_REACH_WEAPON_UNLOCK_GAME_LEVEL");
    EXPECT_EQ(local().weaponId, 1);
    proxy->ChangeWeapon(0);
    EXPECT_EQ(local().weaponId, 0);
    EXPECT_TRUE(Published(EventGameData::ChangeWeapon));
}

TEST_F(DataProgress, LevelRewardSkinsUnlockInOrderUpToTheLevel) {
    local().gameLevel = 12;
    local().unlockedGameLevel = 20;
    // The level won is 12 but 20 is already unlocked. The skins therefore follow the unlocked
    // level, and no new level has to open for them to be handed out.
    proxy->BattleEnd(true);
    EXPECT_TRUE(proxy->IsUnlockSkin(2));
    EXPECT_TRUE(proxy->IsUnlockSkin(3));
    EXPECT_FALSE(proxy->IsUnlockSkin(4)) << "the walk stops at 20";
    EXPECT_EQ(proxy->curUsedSkin(), 3) << "a new skin is put on";
    EXPECT_EQ(SkinData::Load().skins, (std::vector<int32_t>{1, 2, 3}));
    // One toast for each newly won skin, 2 and 3; skin 1 is in the saved list without one.
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0], "Skin [SKIN_LEVEL] unlocked");
}

TEST_F(DataProgress, TheBattlesCoinsAreOnDiskOnceReceived) {
    DataServices::battleGetCoin = [] { return 40.0f; };
    local().coin = 2;
    proxy->battleResultPending = true; // as the battle's end leaves it
    // 2 coins held plus 40 from the battle x 3 makes 122.
    proxy->GameEndReceive(3);
    EXPECT_EQ(local().coin, 122);
    EXPECT_EQ(GameLocalData::Load().coin, 122) << "not left for a later save";
    // Unlike BattleEnd on a frontier win, receiving the coins does not announce a data change.
    EXPECT_FALSE(Published(EventGameData::DataChange));
    // The end screen and the bonus reel both offer the coins: only the first collection pays.
    proxy->GameEndReceive(1);
    // A second payment at x 1 would have made this 162.
    EXPECT_EQ(local().coin, 122);
}

TEST_F(DataProgress, LevelSelectionRefusals) {
    local().unlockedGameLevel = 3;
    // Two different refusals: 0 is no level at all, while 4 lies just past the unlocked 3. Neither
    // moves the selection.
    proxy->SelectGameLevel(0);
    EXPECT_EQ(LastError(), "en:GAME_LEVEL_INVALID");
    proxy->SelectGameLevel(4);
    EXPECT_EQ(LastError(), "en:GAME_LEVEL_LOCKED");
    EXPECT_EQ(local().gameLevel, 1);
    proxy->SelectGameLevel(3);
    EXPECT_EQ(local().gameLevel, 3);
}

TEST_F(DataProgress, TrialWeaponIsOfferedAfterALossAndCountedPerDay) {
    local().unlockedGameLevel = 5;
    local().weaponId = 1;
    local().streak = 0;
    EXPECT_EQ(proxy->GetTrialWeaponID(), 0) << "no offer without a loss";
    // The offer is drawn at random. The seed makes the run repeatable, though either weapon is
    // accepted below.
    GameRandom::Seed(5);
    local().streak = -1;
    int32_t offer = proxy->GetTrialWeaponID();
    EXPECT_TRUE(offer == 1 || offer == 2);
    // Asking again must not draw again, or the player could reroll the offer by reopening a
    // screen.
    EXPECT_EQ(proxy->GetTrialWeaponID(), offer) << "the offer stays";
    EXPECT_EQ(GameLocalData::Load().trialWeaponID, offer);
    proxy->TrialBegin();
    EXPECT_TRUE(proxy->IsInTrial());
    // The battle's end clears the offer and the trial flag and counts one use. The loss also takes
    // the streak from -1 to -2, so the next offer is still allowed.
    proxy->BattleEnd(false);
    EXPECT_EQ(local().trialWeaponID, 0);
    EXPECT_FALSE(local().isInTrial);
    EXPECT_EQ(local().trialCount, 1);
    EXPECT_NE(proxy->GetTrialWeaponID(), 0);
    // TrialBegin is not called for this second offer, yet it is counted: the battle's end uses up
    // an offer whether or not it was taken.
    proxy->BattleEnd(false);
    EXPECT_EQ(local().trialCount, 2);
    EXPECT_EQ(proxy->GetTrialWeaponID(), 0) << "two offers a day";
    GameClock::AdvanceSeconds(86400);
    EXPECT_NE(proxy->GetTrialWeaponID(), 0) << "a new day brings a new allowance";
    // Asking for an offer is what resets the count; nothing else has run since the clock moved.
    EXPECT_EQ(local().trialCount, 0);
}

TEST_F(DataProgress, DailySignFollowsCalendarDaysAndCycles) {
    GameClock::SetNow(GameClock::Ticks(2026, 3, 10, 23, 59));
    EXPECT_TRUE(proxy->CanDailySign());
    // Day 7 closes the cycle, so signing pays the row for day 7 and the counter goes back to 1.
    local().signDays = 7;
    local().gameLevel = 1;
    // The level factor has a floor of 50: at level 1 the pay is 10 x 2 x 50 = 1000.
    proxy->DailySign(2); // day 7: 10 coins x 2 x max(1, 50)
    EXPECT_EQ(local().signDays, 1);
    EXPECT_FLOAT_EQ(local().coin, 1000);
    // Only the date is stored, without 23:59, which lets the next check compare calendar days
    // rather than elapsed hours.
    EXPECT_EQ(local().lastSignDateTicks, GameClock::Ticks(2026, 3, 10));
    proxy->DailySign(1);
    EXPECT_EQ(LastError(), "DAILY_SIGN_CANT_SIGN") << "the raw key, not a text";
    EXPECT_FLOAT_EQ(local().coin, 1000);
    GameClock::SetNow(GameClock::Ticks(2026, 3, 11, 0, 1));
    EXPECT_TRUE(proxy->CanDailySign()) << "two minutes later is another day";

    // Replaces the sign table with a single row for day 1, the day the counter now stands at. The
    // count of 3.7 shows the fraction being dropped, and the factor 2 passed below must not turn 3
    // into 6.
    SetRows<TableDailySign>({{{"id", 1}, {"type", 1}, {"count", 3.7}}});
    proxy->DailySign(2);
    EXPECT_EQ(local().diamond, 3) << "whole diamonds, not multiplied";
    EXPECT_EQ(local().signDays, 2);
    ASSERT_FALSE(effects.empty());
    EXPECT_EQ(effects.back().type, ResType::Diamond);
    EXPECT_EQ(GameLocalData::Load().diamond, 3);
}

TEST_F(DataProgress, DailyTasksCollectAndTaskSix) {
    local().gameLevel = 12;
    EXPECT_EQ(proxy->GetDailyTaskRewardValue(2), 6000);
    EXPECT_TRUE(proxy->CheckDailyTaskRefresh());
    EXPECT_FALSE(proxy->CheckDailyTaskRefresh()) << "once a day";
    // Collecting each of tasks 2 to 5 pays 6000 and moves task 6 on by one, which gives 4.
    for (int id = 2; id <= 5; ++id)
        proxy->AddDailyTaskRecord(id);
    EXPECT_EQ(proxy->GetDailyTaskProgress(6), 4);
    EXPECT_FLOAT_EQ(local().coin, 4 * 6000);
    // Task 6 is itself a reward, and collecting it puts its progress at 1 rather than 5.
    proxy->AddDailyTaskRecord(6);
    EXPECT_EQ(proxy->GetDailyTaskProgress(6), 1) << "every reward collected sets task 6 to 1";
    proxy->AddDailyTaskRecord(6);
    EXPECT_FLOAT_EQ(local().coin, 5 * 6000) << "a second collection pays nothing";
    EXPECT_TRUE(DailyTaskData::Load().recordMap.at(4));

    // Gives task 5 some progress, so that the 0 after the refresh shows a real reset.
    proxy->AddDailyTaskProgress(5, 3);
    GameClock::AdvanceSeconds(12 * 3600); // past midnight
    EXPECT_TRUE(proxy->CheckDailyTaskRefresh());
    EXPECT_EQ(proxy->GetDailyTaskProgress(5), 0);
    // Task 1 begins the new day at 1, not 0.
    EXPECT_EQ(proxy->GetDailyTaskProgress(1), 1);
    EXPECT_FALSE(proxy->IsCompletedDailyTask(4));
}

TEST_F(DataProgress, BookMilestonesPayDiamondsInSteps) {
    // -1 stands for a virus not met yet, which keeps it apart from a count of 0.
    EXPECT_EQ(proxy->BookGetCollectCount(7), -1);
    EXPECT_FALSE(proxy->BookIsUnlock(7));
    proxy->BookCollect(7);
    EXPECT_EQ(LastError(), "en:VIRUS_LOCKED");
    proxy->BookAddCollectCount(7);
    EXPECT_EQ(proxy->BookGetCollectCount(7), 1) << "the first kill counts 1";
    proxy->BookCollect(7);
    EXPECT_EQ(LastError(), "en:VIRUS_COLLECT_NOT_ENOUGH");
    // 1 + 11 = 12 kills, past the first milestone of 10.
    for (int i = 0; i < 11; ++i)
        proxy->BookAddCollectCount(7);
    EXPECT_EQ(proxy->GetBookCountEnd(7), 10);
    EXPECT_FALSE(proxy->IsBookCollectNeedPlayAd(7));
    proxy->BookCollect(7);
    EXPECT_EQ(local().diamond, 5);
    EXPECT_EQ(proxy->GetBookCountBegin(7), 10);
    EXPECT_EQ(proxy->GetBookCountEnd(7), 50);
    EXPECT_EQ(proxy->GetBookDiamond(7), 20);
    EXPECT_TRUE(proxy->IsBookCollectNeedPlayAd(7));
    // Collecting does not use up kills: 12 + 40 = 52 passes the second milestone of 50, where 40
    // alone would not.
    for (int i = 0; i < 40; ++i)
        proxy->BookAddCollectCount(7);
    proxy->BookCollect(7);
    // 5 from the first step and 20 from the second.
    EXPECT_EQ(local().diamond, 25);
    EXPECT_TRUE(proxy->IsBookCollectMax(7));
    // With no step left the three getters return 0, so a caller has to ask IsBookCollectMax before
    // showing a range.
    EXPECT_EQ(proxy->GetBookCountBegin(7), 0);
    EXPECT_EQ(proxy->GetBookCountEnd(7), 0);
    EXPECT_EQ(proxy->GetBookDiamond(7), 0);
    proxy->BookCollect(7);
    EXPECT_EQ(LastError(), "en:COLLECT_FINISH");
    // The saved index is the number of steps collected, here both.
    EXPECT_EQ(BookData::Load().GetIndex(7), 2);
}

// A store that answers every purchase as told, at once.
class ScriptedStore : public IPurchaseChannel {
public:
    explicit ScriptedStore(PurchaseResult::Outcome& answer, int64_t date) : mAnswer(answer), mDate(date) {}
    void Purchase(const TableShop& row, Done onDone) override {
        // Answers before Purchase returns, so a test can check the result on the next line. A
        // purchase date is given only with a success.
        onDone({mAnswer, row.id(), mAnswer == PurchaseResult::Outcome::Success ? mDate : 0, "scripted"});
    }

private:
    // A reference, so the test can change the answer after the proxy has taken ownership of the
    // store. The variable must outlive the store.
    PurchaseResult::Outcome& mAnswer;
    int64_t mDate;
};

TEST_F(DataProgress, PurchasesGrantOnlyWhatTheStoreConfirmsAndTheDailyVipReward) {
    using Outcome = PurchaseResult::Outcome;
    // Through the registry, as the game reaches the proxy.
    DataProxy* d = ProxyManager::Subscribe<DataProxy>();
    ASSERT_EQ(D::I(), d);
    d->Purchase(6);
    EXPECT_FALSE(d->IsVip()) << "with no store connected nothing is granted";
    EXPECT_EQ(LastError(), "en:PURCHASE_FAILED");

    Outcome answer = Outcome::Success;
    d->SetPurchaseChannel(std::make_unique<ScriptedStore>(answer, now));
    d->Purchase(1);
    EXPECT_EQ(local().diamond, 120);
    d->Purchase(7); // a type the game does not handle
    EXPECT_EQ(local().diamond, 120);
    // The store is still set to confirm everything, so this failure is decided before the store's
    // answer counts.
    d->Purchase(99);
    EXPECT_EQ(LastError(), "en:PURCHASE_FAILED");
    const struct {
        Outcome outcome;
        bool error;
    } refusals[] = {{Outcome::Cancelled, false}, {Outcome::Failed, true}};
    for (const auto& c : refusals) {
        // Clears the error left by the purchase before, which would otherwise be taken for this
        // one's.
        events.clear();
        answer = c.outcome;
        d->Purchase(6);
        EXPECT_FALSE(d->IsVip());
        EXPECT_EQ(Published(EventGameData::Error), c.error) << "a cancel is the player's choice: no message";
    }
    EXPECT_FALSE(d->IsVip());
    EXPECT_EQ(d->VipExpirationDate(), 0);
    answer = Outcome::Success;
    d->Purchase(6);
    EXPECT_TRUE(d->IsVip());
    EXPECT_EQ(local().lastVipTicks, now);
    // 604800 seconds are seven days, counted from the date the store gave.
    EXPECT_EQ(d->VipExpirationDate(), now + 604800LL * GameClock::kTicksPerSecond);
    EXPECT_TRUE(d->HasVipReward());
    d->ReceiveVipReward();
    // 120 + 5 daily diamonds.
    EXPECT_EQ(local().diamond, 125);
    EXPECT_FALSE(d->HasVipReward()) << "once per calendar day";
    d->ReceiveVipReward();
    EXPECT_EQ(local().diamond, 125) << "a second tap pays nothing";
    // Half a day and a second is enough to cross midnight, so the reward is back after less than
    // 24 hours.
    GameClock::AdvanceSeconds(12 * 3600 + 1);
    EXPECT_TRUE(d->HasVipReward());
    // Together with the half day above this goes past the seven days, and the daily reward ends
    // with the membership.
    GameClock::AdvanceSeconds(7 * 86400);
    EXPECT_FALSE(d->IsVip());
    EXPECT_FALSE(d->HasVipReward());
    ProxyManager::Unsubscribe<DataProxy>();
    EXPECT_EQ(D::I(), nullptr);
}

TEST_F(DataProgress, DrawerPrizesAndTheSpinGoal) {
    // Two short of the goal of 16384: adding 5 must stop there and not reach 16387.
    local().drawTime = 16382;
    proxy->AddEnergyDrawTime(5);
    EXPECT_EQ(local().drawTime, 16384);
    EXPECT_TRUE(proxy->CanRemoveAds());
    events.clear();
    // Past the goal the call changes nothing and raises no event.
    proxy->AddEnergyDrawTime(5);
    EXPECT_TRUE(events.empty());

    proxy->GetEnergyDrawerReward(ResType::Skin, 1);
    EXPECT_TRUE(proxy->IsUnlockSkin(5));
    proxy->GetEnergyDrawerReward(ResType::Skin, 1);
    EXPECT_EQ(toasts.back(), "en:DRAWER_THANKS") << "an owned drawer skin becomes thanks";
    proxy->GetEnergyDrawerReward(ResType::Coin, 250);
    EXPECT_EQ(local().coin, 250);
    proxy->GetEnergyDrawerReward(ResType::Energy, 2);
    EXPECT_EQ(local().energy, 2);
    // Drawer prizes are saved as they are given.
    EXPECT_EQ(GameLocalData::Load().coin, 250);
}

TEST_F(DataProgress, FreshPlantEntriesComeFromThePlantTableAndConstants) {
    PlantData::Reload();
    const auto& d = PlantData::Instance().levelDatas;
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d.at(1).values, (std::vector<float>{1.5f, 2.0f, 3.0f}));
    EXPECT_EQ(d.at(1).sources.size(), 2u);
    EXPECT_EQ(d.at(2).sources.size(), 1u);
    // A saved text with one plant and only its levels. Loading must lay it over fresh entries
    // instead of replacing them.
    PlayerPrefs::Default().SetString(PlantData::kKey, R"({"levelDatas":{"1":{"levels":[4,1,1]}}})");
    PlantData loaded = PlantData::Load();
    EXPECT_EQ(loaded.levelDatas.at(1).levels[0], 4);
    EXPECT_EQ(loaded.levelDatas.at(1).values[2], 3.0f) << "arrays the text lacks stay fresh";
    EXPECT_EQ(loaded.levelDatas.count(2), 1u) << "a plant added after the save gets a fresh entry";
}

} // namespace
} // namespace tavrine::test
