/*
 * Declares the mode that ties a level together: it holds the wave spawner by value and the
 * scheduled buff generator through a pointer, and overrides the base class's life-cycle hooks.
 * Virus and aircraft events have a handler each, with the subscription ids kept in the object.
 */
#pragma once

#include "battle/GameMode.h"
#include "battle/WaveModule.h"
#include "engine/core/EventBus.h"

#include <memory>

namespace tavrine {

class BuffGenModule;
class EventAircraft;
class EventVirus;
class TableGameLevel;

// The level battle: clock, waves, buffs, coins, progress, win and loss, and the revival offer.
class LevelMode : public GameMode {
public:
    LevelMode();
    // Declared here and defined elsewhere because BuffGenModule is only forward-declared, and
    // unique_ptr needs the complete type to delete it.
    ~LevelMode() override;

    float getCoin() const { return mGetCoin; }
    float progress() const { return mProgress; }
    const WaveModule& waveModule() const { return mWaveModule; }

    // The revive screen's two answers.
    void DoRevive();
    void GiveUpRevive();

protected:
    void OnInit() override;
    void OnQuit() override;
    void OnBegin() override;
    void OnEnd(bool isWin) override;
    void OnPause() override;
    void OnResume() override;
    void OnUpdate(float deltaTime) override;

private:
    void CheckGameState();
    void UpdateProgress();
    void OnEventVirus(const EventVirus& e);
    void OnEventAircraft(const EventAircraft& e);
    void Unsubscribe();

    WaveModule mWaveModule;
    std::unique_ptr<BuffGenModule> mBuffGenModule;
    float mSpawnCountFix = 1;
    const TableGameLevel* mTableGameLevel = nullptr;
    float mGetCoin = 0;
    float mProgress = 0;
    // -1 comes before the first wave, whose index is 0.
    int mLastWaveIndex = -1;
    float mAddCoinCount = 0;
    EventBus::SubscriptionId mVirusSub = 0, mAircraftSub = 0;
};

} // namespace tavrine
