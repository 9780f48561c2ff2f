#pragma once

#include "data/records/LocalData.h"
#include "data/records/RecordRepair.h"

#include <cstdint>
#include <string>

namespace tavrine {

// The main player record: levels, currencies, energy, sign-in, VIP, trial and version fields.
class GameLocalData : public LocalData<GameLocalData> {
public:
    static constexpr const char* kKey = "Tavrine.GameLocalData";

    int32_t gameLevel = 1;         // level the next battle plays
    int32_t unlockedGameLevel = 1; // highest unlocked level
    float coin = 0;
    float diamond = 0;
    int32_t streak = 0;            // +n after n wins in a row, -n after n losses; unbounded
    int32_t signDays = 1;          // day (1..7) the next sign-in claims
    int32_t weaponId = 0;          // 0 = no special weapon
    int64_t lastSignDateTicks = 0; // midnight of the last sign-in
    int32_t coinValueLevel = 1;
    int32_t coinIncomeLevel = 1;
    int64_t lastTakeIncomeTicks = 0; // 0 = the income pool has not started
    int32_t energy = 0;
    int64_t lastEnergyTicks = 0; // reference time of the energy recharge
    int64_t lastTrialTicks = 0;  // when the daily trial counter was last reset
    int32_t trialCount = 0;
    int32_t trialWeaponID = 0; // weapon offered for trial; 0 = none
    bool isInTrial = false;
    bool noAd = false;
    int64_t lastVipTicks = 0;       // start of the VIP period
    int32_t lastVipRewardDays = -1; // day of the year the VIP reward was last taken
    std::string lastConstGroup = "default";
    std::string minVersion = "0.1.0";
    std::string latestVersion = "0.1.0";
    bool isRateOver = false;
    bool isFirstTimeEnterGame = false;
    int32_t drawTime = 0; // energy-drawer spins, capped at 16384
    int32_t tutorial = 0; // tutorial step reached

    void Write(RecordJson& j) const;
    void Read(RecordReader& r);
    void Repair(RecordRepair& r);
    // The live record names the constants row everyone reads.
    void OnLive() const;
};

} // namespace tavrine
