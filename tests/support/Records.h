#pragma once

#include "data/records/AircraftLevelData.h"
#include "data/records/BookData.h"
#include "data/records/DailyTaskData.h"
#include "data/records/GameLocalData.h"
#include "data/records/PlantData.h"
#include "data/records/SkinData.h"
#include "data/records/WeaponLevelData.h"

namespace tavrine::test {

// Reads every saved record again from the store (after a test changed the store or the tables).
inline void ReloadRecords() {
    GameLocalData::Reload();
    AircraftLevelData::Reload();
    WeaponLevelData::Reload();
    BookData::Reload();
    DailyTaskData::Reload();
    SkinData::Reload();
    PlantData::Reload();
}

} // namespace tavrine::test
