#include "data/records/GameLocalData.h"

#include "tables/CT.h"

namespace tavrine {

void GameLocalData::OnLive() const {
    CT::SetConstGroup(lastConstGroup);
}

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

} // namespace tavrine
