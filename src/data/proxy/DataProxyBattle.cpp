// Battle results, level unlocks, the equipped weapon and the daily trial weapon.
#include "data/GameClock.h"
#include "data/formula/FormulaUtil.h"
#include "data/proxy/DataProxy.h"
#include "data/records/BookData.h"
#include "data/records/GameLocalData.h"
#include "data/records/SkinData.h"
#include "engine/core/Log.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableConst.h"
#include "tables/TableGameLevel.h"
#include "tables/TableSkin.h"
#include "tables/TableWeapon.h"

namespace tavrine {

int32_t DataProxy::gameLevel() const {
    return localData().gameLevel;
}
int32_t DataProxy::unlockedGameLevel() const {
    return localData().unlockedGameLevel;
}
// A level is the last one when the table has no row for the next number, so level rows must be
// numbered without gaps; a gap would end the game's levels there.
bool DataProxy::isGameLevelMax() const {
    return TableGameLevel::Get(gameLevel() + 1) == nullptr;
}
bool DataProxy::isUnlockedGameLevelMax() const {
    return TableGameLevel::Get(unlockedGameLevel() + 1) == nullptr;
}

void DataProxy::SelectGameLevel(int32_t level) {
    if (level < 1) {
        Refuse("GAME_LEVEL_INVALID");
        return;
    }
    // With level 7 unlocked, 1 to 7 can be selected and 8 is refused.
    if (level > unlockedGameLevel()) {
        Refuse("GAME_LEVEL_LOCKED");
        return;
    }
    localData().gameLevel = level;
    DataServices::SelectAdsLevel(level);
    SaveLocalData();
    DispatchEvent(EventGameData::DataChange);
}

// Raises only the unlocked level; BattleEnd selects it afterwards. At the last level it returns
// silently, without an Error event.
void DataProxy::UnlockNewLevel() {
    if (isUnlockedGameLevelMax()) return;
    GameLocalData& d = localData();
    d.unlockedGameLevel += 1;
    // The first weapon is handed out when weapons unlock.
    const TableConst& c = CT::table();
    // Uses at least, not equal, so a player already past the unlock level without a weapon still
    // gets one. A weapon already equipped is kept.
    if (d.weaponId <= 0 && d.unlockedGameLevel >= c.weaponUnlockLevel()) d.weaponId = 1;
    SaveLocalData();
    DispatchEvent(EventGameData::UnlockNewLevel);
    DispatchEvent(EventGameData::DataChange);
}

void DataProxy::UnlockLevelRewardSkins() {
    for (const TableSkin& row : TableSkin::GetAll()) {
        if (row.unlockType() != "SKIN_LEVEL" || IsUnlockSkin(row.id())) continue;
        // The level must be above the row's value: a skin with value 5 needs level 6 selected. The
        // loop stops at the first skin not yet reached, so level skins must be listed in rising
        // order of value.
        if (gameLevel() <= row.value()) break;
        UnlockSkin(row.id());
    }
}

// Order matters on a win: the new level is unlocked and selected first, because
// UnlockLevelRewardSkins compares against the selected level. Replaying a level below the highest
// unlocked one unlocks no new level.
void DataProxy::BattleEnd(bool isWin) {
    gameEndWin = isWin;
    battleResultPending = true;
    GameLocalData& d = localData();
    if (isWin) {
        if (d.gameLevel >= d.unlockedGameLevel) {
            UnlockNewLevel();
            SelectGameLevel(d.unlockedGameLevel);
        }
        // A win after losses resets the streak to 0, not to 1.
        d.streak = streak() >= 0 ? d.streak + 1 : 0;
        const TableConst& c = CT::table();
        AddEnergy(c.energyRecoverWin());
        UnlockLevelRewardSkins();
    } else {
        // The mirror of the win case: a loss at streak 2 gives 0, and the next loss gives -1, the
        // first value at which a trial weapon can be offered.
        d.streak = streak() <= 0 ? d.streak - 1 : 0;
    }
    // An offer the player never started ends here too and uses up one of the day's trials.
    if (d.trialWeaponID != 0 || d.isInTrial) TrialEnd();
    SaveLocalData();
    SaveBookData();
    DispatchEvent(EventGameData::DataChange);
}

void DataProxy::GameEndReceive(float multiple) {
    if (!battleResultPending) {
        Log::Warning("GameEndReceive: this battle's coins were already received");
        return;
    }
    // Cleared before paying, so a second call finds nothing pending. With 120 battle coins and a
    // multiple of 3, the first call pays 360.
    battleResultPending = false;
    AddCoin(battleGetCoin() * multiple);
    // Written at once: nothing else may save the main record for minutes, and a player who
    // closes the game from the end screen must keep the battle's coins.
    SaveLocalData();
}

int32_t DataProxy::weaponId() const {
    return localData().weaponId;
}

void DataProxy::ChangeWeapon(int32_t id) {
    // Zero or a negative id means no weapon; it skips the table and unlock checks and is stored as
    // 0.
    if (id > 0) {
        const TableWeapon* row = TableWeapon::Get(id);
        if (!row) {
            Log::Error("ChangeWeapon: TableWeapon has no row " + std::to_string(id));
            return;
        }
        if (unlockedGameLevel() < row->unlockLevel()) {
            Refuse("NOT_REACH_WEAPON_UNLOCK_GAME_LEVEL");
            return;
        }
    }
    localData().weaponId = id < 0 ? 0 : id;
    SaveLocalData();
    DispatchEvent(EventGameData::ChangeWeapon);
    DispatchEvent(EventGameData::DataChange);
}

// Reading the offer can change the record: it may start a new day's count or choose a weapon. A
// stored offer stays the same on later calls until TrialEnd clears it, even if the streak
// recovers.
int32_t DataProxy::GetTrialWeaponID() {
    const TableConst& c = CT::table();
    GameLocalData& d = localData();
    if (d.unlockedGameLevel < c.weaponUnlockLevel()) return 0;
    int64_t now = GameClock::NowTicks();
    // Only the day of the year is compared.
    if (GameClock::DayOfYear(d.lastTrialTicks) != GameClock::DayOfYear(now)) {
        d.lastTrialTicks = now;
        d.trialCount = 0;
        SaveLocalData();
    }
    // With a limit of 2, two ended trials switch offers off until the day changes and the count
    // returns to 0.
    if (d.trialCount >= c.maxWeaponTrialCount()) return 0;
    if (d.trialWeaponID == 0 && streak() < 0) {
        std::vector<int32_t> ids;
        for (const TableWeapon& row : TableWeapon::GetAll())
            if (row.unlockLevel() <= d.unlockedGameLevel) ids.push_back(row.id());
        int32_t pick = FormulaUtil::RandomInArray(ids);
        // A result of 0 means no weapon was picked, so there is nothing to store or save.
        if (pick != 0) {
            d.trialWeaponID = pick;
            SaveLocalData();
        }
    }
    return d.trialWeaponID;
}

bool DataProxy::IsInTrial() const {
    return localData().isInTrial;
}

void DataProxy::TrialBegin() {
    // This call may itself choose the offer, so a trial can begin without an earlier query. With
    // no offer it does nothing.
    if (GetTrialWeaponID() == 0) return;
    localData().isInTrial = true;
    SaveLocalData();
    DispatchEvent(EventGameData::DataChange);
}

// Frees the offer and counts the trial together, so the next offer is checked against the daily
// limit. It publishes no event; BattleEnd does so after calling it.
void DataProxy::TrialEnd() {
    GameLocalData& d = localData();
    d.trialWeaponID = 0;
    d.isInTrial = false;
    d.trialCount += 1;
    SaveLocalData();
}

} // namespace tavrine
