/*
 * Builds a row type from ten columns that mix plain values with an int array and a float range.
 * The JSON and file code choose their overload by each column's type, so the list itself carries
 * no conversion code.
 */
#pragma once

#include <string>

#include "tables/TableColumns.h"
#include "tables/TableRow.h"

namespace tavrine {

// Game levels: their waves in play order and difficulty factors.
#define TAVRINE_TABLE_GAME_LEVEL_COLUMNS(C)                                                                  \
    C(int, id)                                                                                               \
    C(IntArray, waveID)                                                                                      \
    C(float, spawnIntervalFactor)                                                                            \
    C(float, spawnCountFactor)                                                                               \
    C(float, virusSpeedFactor)                                                                               \
    C(float, virusHpFactor)                                                                                  \
    C(bool, isBoss)                                                                                          \
    C(TRange, hpRange)                                                                                       \
    C(float, coinValueFactor)                                                                                \
    C(float, firePowerLimitation)

// In JSON, waveID must be an array, since null is accepted only for optional text and TableArray
// columns. hpRange is an object such as {"min": 1, "max": 2.5}, and a bound left out keeps its
// default.
TAVRINE_TABLE(TableGameLevel, int, TAVRINE_TABLE_GAME_LEVEL_COLUMNS)

} // namespace tavrine
