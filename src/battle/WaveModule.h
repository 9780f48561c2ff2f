#pragma once

#include "engine/core/Math.h"

namespace tavrine {

class TableGameLevel;
class TableGameWave;

// Places a level's viruses one at a time above the top edge, wave after wave.
class WaveModule {
public:
    const TableGameLevel* tableGameLevel = nullptr;
    const TableGameWave* tableGameWave = nullptr;
    int waveIndex = 0;
    int spawnIndex = 0; // viruses placed so far in this wave
    bool isStart = false;
    bool isPause = false;

    void Init();
    void Start();
    void Stop() { isStart = false; }
    void Pause() { isPause = true; }
    void Resume() { isPause = false; }
    void SetWave(int index);
    // `deltaTime` is already slowed by the slow-down factor.
    void Update(float deltaTime);

    bool isBossWave() const;
    bool isFinalWave() const;
    bool isSpawnOver() const { return spawnIndex >= spawnCount(); }
    bool needClear() const;
    float spawnInterval() const;
    int spawnCount() const;
    int waveCount() const;

    float hpFixFactor() const { return mHpFixFactor; }
    float spawnCountFixFactor() const { return mSpawnCountFixFactor; }

private:
    void SpawnVirus();

    float mFirePower = 0;
    float mSpawnCD = 0;
    float mSpawnCountFixFactor = 1;
    float mHpFixFactor = 1;
    float mSpeedFixFactor = 1;
};

} // namespace tavrine
