/*
 * Turns the main player record into JSON and back, and brings loaded values into the ranges the
 * game tables allow. On loading, the LocalData base builds a record with its defaults, runs Read
 * over it and then Repair; once the result is the live record it calls OnLive, which selects the
 * constants group. The tables therefore have to be readable before this record is first used,
 * because Repair takes its limits from them.
 */
#include "data/records/GameLocalData.h"

#include "tables/CT.h"
#include "tables/TableCoinIncome.h"
#include "tables/TableCoinValue.h"
#include "tables/TableDailySign.h"
#include "tables/TableGameLevel.h"
#include "tables/TableWeapon.h"

namespace tavrine {

// Runs after each Reload, not just the first, so the constants follow whatever group the newly
// loaded record names.
void GameLocalData::OnLive() const {
    CT::SetConstGroup(lastConstGroup);
}

// The names here must match those in Read letter for letter, as a member stored under another name
// is not found on loading. A new field belongs in both, and in Repair if it has a limited range.
void GameLocalData::Write(RecordJson& j) const {
    j["gameLevel"] = gameLevel;
    j["unlockedGameLevel"] = unlockedGameLevel;
    j["coin"] = coin;
    j["diamond"] = diamond;
    j["streak"] = streak;
    j["signDays"] = signDays;
    j["weaponId"] = weaponId;
    j["lastSignDateTicks"] = lastSignDateTicks;
    j["coinValueLevel"] = coinValueLevel;
    j["coinIncomeLevel"] = coinIncomeLevel;
    j["lastTakeIncomeTicks"] = lastTakeIncomeTicks;
    j["energy"] = energy;
    j["lastEnergyTicks"] = lastEnergyTicks;
    j["lastTrialTicks"] = lastTrialTicks;
    j["trialCount"] = trialCount;
    j["trialWeaponID"] = trialWeaponID;
    j["isInTrial"] = isInTrial;
    j["noAd"] = noAd;
    j["lastVipTicks"] = lastVipTicks;
    j["lastVipRewardDays"] = lastVipRewardDays;
    j["lastConstGroup"] = lastConstGroup;
    j["minVersion"] = minVersion;
    j["latestVersion"] = latestVersion;
    j["isRateOver"] = isRateOver;
    j["isFirstTimeEnterGame"] = isFirstTimeEnterGame;
    j["drawTime"] = drawTime;
    j["tutorial"] = tutorial;
}

// Checks no ranges and no relations between members; that is left to Repair, which runs once
// everything has been read.
void GameLocalData::Read(RecordReader& r) {
    r.Int("gameLevel", gameLevel);
    r.Int("unlockedGameLevel", unlockedGameLevel);
    r.Float("coin", coin);
    r.Float("diamond", diamond);
    r.Int("streak", streak);
    r.Int("signDays", signDays);
    r.Int("weaponId", weaponId);
    r.Long("lastSignDateTicks", lastSignDateTicks);
    r.Int("coinValueLevel", coinValueLevel);
    r.Int("coinIncomeLevel", coinIncomeLevel);
    r.Long("lastTakeIncomeTicks", lastTakeIncomeTicks);
    r.Int("energy", energy);
    r.Long("lastEnergyTicks", lastEnergyTicks);
    r.Long("lastTrialTicks", lastTrialTicks);
    r.Int("trialCount", trialCount);
    r.Int("trialWeaponID", trialWeaponID);
    r.Bool("isInTrial", isInTrial);
    r.Bool("noAd", noAd);
    r.Long("lastVipTicks", lastVipTicks);
    r.Int("lastVipRewardDays", lastVipRewardDays);
    r.Text("lastConstGroup", lastConstGroup);
    r.Text("minVersion", minVersion);
    r.Text("latestVersion", latestVersion);
    r.Bool("isRateOver", isRateOver);
    r.Bool("isFirstTimeEnterGame", isFirstTimeEnterGame);
    r.Int("drawTime", drawTime);
    r.Int("tutorial", tutorial);
}

namespace {
// Far beyond what play can earn, still exact in a float's steps of whole units at the display.
constexpr float kMaxAmount = 1e15f;
// Counts that can grow without a table bound (energy can pass its maximum by exchange).
constexpr int32_t kMaxCount = 1'000'000;
} // namespace

void GameLocalData::Repair(RecordRepair& r) {
    const int32_t maxLevel = RecordRepair::MaxId<TableGameLevel>();
    // Both levels are clamped before they are compared, so a gameLevel beyond the table cannot
    // pull unlockedGameLevel up past the last level.
    r.Clamp("unlockedGameLevel", unlockedGameLevel, 1, maxLevel);
    r.Clamp("gameLevel", gameLevel, 1, maxLevel);
    if (gameLevel > unlockedGameLevel) {
        // The level being played was reached, so it was unlocked: the lower count is the damaged one.
        r.Note("\"unlockedGameLevel\" " + std::to_string(unlockedGameLevel) + " is below \"gameLevel\" " +
               std::to_string(gameLevel) + "; now " + std::to_string(gameLevel));
        // With gameLevel 8 and unlockedGameLevel 5, the unlocked level becomes 8 and the player
        // keeps the level in play.
        unlockedGameLevel = gameLevel;
    }
    r.Clamp("coin", coin, 0, kMaxAmount);
    r.Clamp("diamond", diamond, 0, kMaxAmount);
    // Runs both ways from 0, as losses count downwards, so the lower bound mirrors the upper one.
    r.Clamp("streak", streak, -kMaxCount, kMaxCount);
    const int32_t signCycle = RecordRepair::MaxId<TableDailySign>();
    // Without a usable highest id from the sign-in table, a cycle of 7 days stands in, so the
    // upper bound never drops below 1.
    r.Clamp("signDays", signDays, 1, signCycle > 0 ? signCycle : 7);
    // Zero means no weapon and skips the table check. An unknown id is replaced by 0 rather than
    // clamped, since the nearest id would hand the player a different weapon.
    if (weaponId != 0 && (weaponId < 0 || !RecordRepair::Known<TableWeapon>(weaponId)))
        r.Replace("weaponId", weaponId, 0);
    if (trialWeaponID != 0 && (trialWeaponID < 0 || !RecordRepair::Known<TableWeapon>(trialWeaponID)))
        r.Replace("trialWeaponID", trialWeaponID, 0);
    r.Clamp("coinValueLevel", coinValueLevel, 1, RecordRepair::MaxId<TableCoinValue>());
    r.Clamp("coinIncomeLevel", coinIncomeLevel, 1, RecordRepair::MaxId<TableCoinIncome>());
    r.Clamp("energy", energy, 0, kMaxCount);
    r.Clamp("trialCount", trialCount, 0, kMaxCount);
    // The range covers -1 for a reward not taken yet and day 366 of a leap year.
    r.Clamp("lastVipRewardDays", lastVipRewardDays, -1, 366);
    r.Clamp("drawTime", drawTime, 0, 16384);
    r.Clamp("tutorial", tutorial, 0, kMaxCount);
    // The sign-in time is a midnight and goes through Date; the four below are points within a day
    // and go through Moment.
    r.Date("lastSignDateTicks", lastSignDateTicks);
    r.Moment("lastTakeIncomeTicks", lastTakeIncomeTicks);
    r.Moment("lastEnergyTicks", lastEnergyTicks);
    r.Moment("lastTrialTicks", lastTrialTicks);
    r.Moment("lastVipTicks", lastVipTicks);
}

} // namespace tavrine
