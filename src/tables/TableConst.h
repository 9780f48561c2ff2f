/*
 * Declares a wide row class keyed by text, in which one row carries a whole group of values as
 * separate columns. The column list expands three times: into public accessors, into private
 * stored fields, and into the visitor calls that let the table codecs reach those fields. Because
 * all three come from one list, a column cannot be readable but left out of loading or saving.
 * Scalars are returned by value, while texts, arrays and ranges come back as const references into
 * the row, so such a reference must not outlive the row.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// The tuning constants, one row per constant group; read through CT::table().
#define TAVRINE_TABLE_CONST_COLUMNS(C)                                                                       \
    C(TableText, id)                                                                                         \
    C(int, frameRate)                                                                                        \
    C(FloatArray, virusSize)                                                                                 \
    C(TRange, spawnVirusInterval)                                                                            \
    C(TRange, spawnVirusDirection)                                                                           \
    C(RangeArray, divideVirusDirection)                                                                      \
    C(TRange, hpRandomRange)                                                                                 \
    C(TRange, speedRandomRange)                                                                              \
    C(int, waveClearVirusCount)                                                                              \
    C(float, noTouchSlowDown)                                                                                \
    C(FloatArray, coinAddProb)                                                                               \
    C(IntArray, coinValue)                                                                                   \
    C(float, vibrateDuration)                                                                                \
    C(float, vibrateInterval)                                                                                \
    C(float, explosionSfxInterval)                                                                           \
    C(float, coinSfxInterval)                                                                                \
    C(float, hitVirusSlowdown)                                                                               \
    C(float, hitVirusSlowdownCD)                                                                             \
    C(float, virusBombShakeScreenRate)                                                                       \
    C(float, hitVirusShakeScale)                                                                             \
    C(int, hitVirusShakeTimes)                                                                               \
    C(float, hitVirusShakeCD)                                                                                \
    C(float, mysticalBonusProbability)                                                                       \
    C(int, dailySignUnlockLevel)                                                                             \
    C(int, weaponUnlockLevel)                                                                                \
    C(int, drawerUnlockLevel)                                                                                \
    C(int, bookUnlockLevel)                                                                                  \
    C(int, miningUnlockLevel)                                                                                \
    C(float, aircraftHomeAnimaDist)                                                                          \
    C(float, aircraftHomePosY)                                                                               \
    C(float, aircraftHomeScale)                                                                              \
    C(IntArray, bookVirusCollectKillCount)                                                                   \
    C(IntArray, bookVirusCollectRewardDiamond)                                                               \
    C(IntArray, bookVirusCollectNeedPlayAD)                                                                  \
    C(int, maxWeaponTrialCount)                                                                              \
    C(int, energyRecoverInterval)                                                                            \
    C(int, energyRecoverWin)                                                                                 \
    C(int, energyBattleCost)                                                                                 \
    C(int, energyMax)                                                                                        \
    C(int, energyExchange)                                                                                   \
    C(IntArray, rateUsHintLevel)                                                                             \
    C(float, bulletHDist)                                                                                    \
    C(float, bulletVDist)                                                                                    \
    C(float, maxFireSpeed)                                                                                   \
    C(TRange, buffSpeedRange)                                                                                \
    C(TRange, buffSpawnDirection)                                                                            \
    C(int, reviveCountDown)                                                                                  \
    C(float, reviveInvincibleCD)                                                                             \
    C(float, coinIncomeRefreshCD)                                                                            \
    C(float, coinIncomeMaxDuration)                                                                          \
    C(TableText, formulaArgsVirusHp)                                                                         \
    C(TableText, formulaArgsVirusSpawnCount)                                                                 \
    C(TableText, formulaArgsCoinExchange)                                                                    \
    C(TableText, formulaArgsDailySignCoin)                                                                   \
    C(int, drawCost)                                                                                         \
    C(int, drawCost5Times)                                                                                   \
    C(float, plantMinSpeed)                                                                                  \
    C(float, plantMoveSpeed)                                                                                 \
    C(int, plantTransfportCount)                                                                             \
    C(int, minedMaxTime)

// The key type is std::string although the id column is TableText: the stored cell may be none,
// and its accessor then gives an empty string. Array columns are stored with a null flag, but
// their accessors return just the items, so a null array and an empty one look the same to a
// caller; code that indexes one must check its size first. Each column name is also passed to the
// visitor as a string, so renaming a column, odd spellings included, changes the name the codecs
// see and not just the C++ accessor.
TAVRINE_TABLE(TableConst, std::string, TAVRINE_TABLE_CONST_COLUMNS)

} // namespace tavrine
