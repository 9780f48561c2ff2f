/*
 * Builds a row type in which five separate arrays describe the viruses of a wave, so one index
 * ties an entry in virus to its entries in the other four.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Waves. `virus`, `virusProb`, `virusSize`, `virusHp` and `virusSpeed` are parallel; `wave` 4 spawns one
// virus.
#define TAVRINE_TABLE_GAME_WAVE_COLUMNS(C)                                                                   \
    C(int, id)                                                                                               \
    C(int, wave)                                                                                             \
    C(IntArray, virus)                                                                                       \
    C(FloatArray, virusProb)                                                                                 \
    C(RangeIntArray, virusSize)                                                                              \
    C(RangeArray, virusHp)                                                                                   \
    C(RangeArray, virusSpeed)                                                                                \
    C(float, spawnInterval)                                                                                  \
    C(int, spawnCount)                                                                                       \
    C(bool, needClear)                                                                                       \
    C(bool, bossWave)

// The JSON reader fills each array by itself, so equal lengths are a matter of the table data:
// three entries in virus call for three in each of its parallel columns. The ranges in virusSize
// hold ints, so a bound of 1.5 is refused there but accepted in virusHp and virusSpeed.
TAVRINE_TABLE(TableGameWave, int, TAVRINE_TABLE_GAME_WAVE_COLUMNS)

} // namespace tavrine
