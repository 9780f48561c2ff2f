/*
 * Runs a level's waves as a countdown: each update waits, attempts one spawn or moves on to the
 * next wave. Init has to come before Start, because SetWave looks up the wave through the level
 * row that Init finds. The current level and wave rows drive the spawn count, the interval and the
 * virus's values, so without a wave row updates do nothing.
 */
#include "battle/WaveModule.h"

#include "battle/BattleWorld.h"
#include "data/formula/FormulaUtil.h"
#include "data/proxy/DataProxy.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Log.h"
#include "tables/CT.h"
#include "tables/TableConst.h"
#include "tables/TableGameLevel.h"
#include "tables/TableGameWave.h"
#include "tables/TableVirus.h"

#include <cmath>

namespace tavrine {

namespace {
// Designer formulas that are empty evaluate to the neutral factor.
float FormulaFactor(const TableText& formula) {
    if (!formula || formula->empty()) return 1;
    return FormulaUtil::Expresso(*formula);
}
} // namespace

void WaveModule::Init() {
    DataProxy* d = D::I();
    mFirePower = d ? d->firePower() : 0;
    tableGameLevel = d ? TableGameLevel::Get(d->gameLevel()) : nullptr;
    isStart = false;
    mSpawnCountFixFactor = mHpFixFactor = mSpeedFixFactor = 1;
    // The correction formulas apply only above the level's fire power limit; at or below it the
    // factors stay at the neutral 1. The speed factor is 1 in either case.
    if (tableGameLevel && mFirePower > tableGameLevel->firePowerLimitation()) {
        mHpFixFactor = FormulaFactor(CT::table().formulaArgsVirusHp());
        mSpawnCountFixFactor = FormulaFactor(CT::table().formulaArgsVirusSpawnCount());
    }
}

void WaveModule::Start() {
    SetWave(0);
    isStart = true;
    isPause = false;
}

void WaveModule::SetWave(int index) {
    // A zero countdown lets the wave's first virus appear on the next running update, without
    // waiting an interval.
    mSpawnCD = 0;
    waveIndex = index;
    spawnIndex = 0;
    tableGameWave = nullptr;
    if (!tableGameLevel) return;
    const auto& ids = tableGameLevel->waveID();
    if (index >= 0 && index < static_cast<int>(ids.size())) tableGameWave = TableGameWave::Get(ids[index]);
    if (!tableGameWave)
        Log::Error("Level " + std::to_string(tableGameLevel->id()) + " has no wave at index " +
                   std::to_string(index));
}

int WaveModule::waveCount() const {
    return tableGameLevel ? static_cast<int>(tableGameLevel->waveID().size()) : 0;
}
bool WaveModule::isBossWave() const {
    return tableGameWave && tableGameWave->bossWave();
}
bool WaveModule::isFinalWave() const {
    // With 5 waves, index 4 is the final one. Without a level row the count is 0, so this is false
    // at index 0.
    return waveIndex + 1 == waveCount();
}
bool WaveModule::needClear() const {
    return tableGameWave && tableGameWave->needClear();
}

float WaveModule::spawnInterval() const {
    if (!tableGameWave || !tableGameLevel) return 0;
    return tableGameWave->spawnInterval() * tableGameLevel->spawnIntervalFactor();
}

int WaveModule::spawnCount() const {
    if (!tableGameWave || !tableGameLevel) return 0;
    // A row numbered 4 yields a single virus, whatever its own count and the factors say.
    if (tableGameWave->wave() == 4) return 1;
    // The cast drops the fraction: 1.5 * 7 * 1 = 10.5 gives 10. A product below 1 gives 0, which
    // makes the wave count as spawned at once.
    return static_cast<int>(tableGameLevel->spawnCountFactor() *
                            static_cast<float>(tableGameWave->spawnCount()) * mSpawnCountFixFactor);
}

void WaveModule::Update(float deltaTime) {
    if (!isStart || isPause || !tableGameWave) return;
    if (isSpawnOver()) {
        // The last wave has no successor, so the module idles here; ending the battle is not
        // decided in this class.
        if (isFinalWave()) return;
        // The wave is held only while more viruses live than the threshold; exactly the threshold
        // lets the next wave start.
        if (needClear() && BattleWorld::AliveVirusCount() > CT::table().waveClearVirusCount()) return;
        SetWave(waveIndex + 1);
        return;
    }
    mSpawnCD = std::max(0.0f, mSpawnCD - deltaTime);
    // At most one virus per update, and time beyond zero is not carried over. An interval of 0.5
    // with a drawn factor of 1.2 waits 0.6 seconds.
    if (mSpawnCD <= 0) {
        SpawnVirus();
        mSpawnCD = spawnInterval() * CT::table().spawnVirusInterval().random();
        // Counts attempts: it advances even when SpawnVirus returned early, so a bad row cannot
        // hold the wave open.
        spawnIndex += 1;
    }
}

void WaveModule::SpawnVirus() {
    const TableGameWave& wave = *tableGameWave;
    const TableConst& ct = CT::table();
    float a = ct.spawnVirusDirection().random() * math::Deg2Rad;
    // Angle 0 points straight down and positive angles lean right: 30 degrees gives about (0.5,
    // -0.87).
    Vector2 direction{std::sin(a), -std::cos(a)};
    Vector2 size = BattleWorld::PlayfieldSize();
    Vector2 position{GameRandom::Range(125.0f, size.x - 125.0f), size.y + 125.0f};

    // One drawn index selects the virus and its health, speed and size, so the row's lists have to
    // stay in the same order.
    int k = FormulaUtil::RandomIndexInProbArray(wave.virusProb());
    if (k < 0 || k >= static_cast<int>(wave.virus().size())) return;
    const TableVirus* row = TableVirus::Get(wave.virus()[k]);
    if (!row) {
        Log::Error("Wave " + std::to_string(wave.id()) + " names virus " + std::to_string(wave.virus()[k]) +
                   " that has no row");
        return;
    }
    // A list too short for the drawn index yields the fallback instead of reading past its end.
    auto pick = [k](const auto& list, auto fallback) {
        return k < static_cast<int>(list.size()) ? list[k] : fallback;
    };
    float hp = pick(wave.virusHp(), TRange{1, 1}).random() * tableGameLevel->virusHpFactor() * mHpFixFactor *
               ct.hpRandomRange().random();
    float speed = pick(wave.virusSpeed(), TRange{100, 100}).random() * tableGameLevel->virusSpeedFactor() *
                  mSpeedFixFactor * ct.speedRandomRange().random();
    int virusSize = pick(wave.virusSize(), TRangeInt{1, 1}).random();
    const TRange& band = tableGameLevel->hpRange();
    BattleWorld::SpawnVirus("Tavrine." + row->type(), row->id(), hp, virusSize, speed, position, direction,
                            Vector2{band.min, band.max}, true);
}

} // namespace tavrine
