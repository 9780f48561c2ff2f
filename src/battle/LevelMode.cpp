/*
 * Runs the rules of one level. OnUpdate feeds scaled time to the wave module and progress to the
 * buff module, then tests for a win and refreshes the progress. Virus events earn coins and
 * counts, while an aircraft crash spends a revive or loses the battle. Both outcomes go through
 * GameModeManager::End, which calls back into OnEnd. The event handlers capture this object, so
 * the subscriptions must end before it does.
 */
#include "battle/LevelMode.h"

#include "battle/BattleWorld.h"
#include "battle/GameModeManager.h"
#include "battle/buffs/BuffGenModule.h"
#include "battle/buffs/BuffProxy.h"
#include "data/formula/FormulaUtil.h"
#include "data/proxy/DataProxy.h"
#include "data/records/GlobalData.h"
#include "data/records/Option.h"
#include "engine/core/GameRandom.h"
#include "services/events/EventAircraft.h"
#include "services/events/EventBattle.h"
#include "services/events/EventGameProcedure.h"
#include "services/events/EventVirus.h"
#include "tables/CT.h"
#include "tables/TableConst.h"
#include "tables/TableGameLevel.h"
#include "tables/TableGameWave.h"
#include "tools/DelayExtension.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace tavrine {

namespace {
void VibrateShort() {
    if (Option::vibration()) BattleWorld::Vibrate(0.1f);
}

template <class T> float At(const std::vector<T>& list, int index, T fallback) {
    return index >= 0 && index < static_cast<int>(list.size()) ? static_cast<float>(list[index]) : fallback;
}
} // namespace

LevelMode::LevelMode() : mBuffGenModule(std::make_unique<BuffGenModule>()) {}
LevelMode::~LevelMode() {
    Unsubscribe();
}

void LevelMode::OnInit() {
    GameMode::OnInit();
    DataProxy* d = D::I();
    mTableGameLevel = d ? TableGameLevel::Get(d->gameLevel()) : nullptr;
    const TableText& f = CT::table().formulaArgsVirusSpawnCount();
    mSpawnCountFix = f && !f->empty() ? FormulaUtil::Expresso(*f) : 1.0f;
    mWaveModule.Init();
    mBuffGenModule->Init();
    // Drops earlier subscriptions, so a second init cannot make each event arrive twice.
    Unsubscribe();
    mAircraftSub = EventBus::Subscribe<EventAircraft>([this](const EventAircraft& e) { OnEventAircraft(e); });
    mVirusSub = EventBus::Subscribe<EventVirus>([this](const EventVirus& e) { OnEventVirus(e); });
}

void LevelMode::Unsubscribe() {
    if (mAircraftSub) EventBus::Unsubscribe<EventAircraft>(mAircraftSub);
    if (mVirusSub) EventBus::Unsubscribe<EventVirus>(mVirusSub);
    // Zero means not subscribed, so OnQuit and the destructor can both call this.
    mAircraftSub = mVirusSub = 0;
}

void LevelMode::OnBegin() {
    runningTime = 0;
    mGetCoin = 0;
    mProgress = 0;
    isRunning = true;
    isBegin = true;
    // No wave has index -1, so the first check sees even wave 0 as new and can announce a boss
    // there.
    mLastWaveIndex = -1;
    if (DataProxy* d = D::I()) {
        d->adReviveCount = d->noAd() ? 0 : 1;
        d->diamondReviveCount = d->IsVip() ? 1 : 0;
        d->CostEnergy(CT::table().energyBattleCost());
    }
    EventBus::Dispatch(EventGameProcedure::Get(EventGameProcedure::GameBegin));
    mWaveModule.SetWave(0);
    mWaveModule.isStart = true;
    mWaveModule.isPause = false;
}

void LevelMode::OnUpdate(float deltaTime) {
    float dt = deltaTime * GlobalData::slowDownFactor();
    GameMode::OnUpdate(dt);
    if (isBegin) {
        mBuffGenModule->Update(mProgress);
        mWaveModule.Update(dt);
    }
    CheckGameState();
    UpdateProgress();
}

void LevelMode::CheckGameState() {
    if (!isRunning) return;
    if (mWaveModule.waveIndex != mLastWaveIndex && mWaveModule.isBossWave())
        EventBus::Dispatch(EventGameProcedure::Get(EventGameProcedure::BossWave));
    // Remembering the index makes the boss event go out once per wave change. A paused check
    // returns earlier, so a change made meanwhile is announced after the resume.
    mLastWaveIndex = mWaveModule.waveIndex;
    // An empty field alone is no win: it can also occur between spawns, so the final wave must
    // have finished spawning.
    if (mWaveModule.isFinalWave() && mWaveModule.isStart && BattleWorld::AliveVirusCount() == 0 &&
        mWaveModule.isSpawnOver())
        GameModeManager::End(true);
}

void LevelMode::UpdateProgress() {
    if (!mTableGameLevel) return;
    float total = 0;
    float spawned = static_cast<float>(mWaveModule.spawnIndex);
    const auto& ids = mTableGameLevel->waveID();
    for (size_t i = 0; i < ids.size(); ++i) {
        const TableGameWave* wave = TableGameWave::Get(ids[i]);
        if (!wave) continue;
        // Each wave is truncated by itself: 5 viruses at a combined factor of 1.5 count as 7.
        float n = std::trunc(mTableGameLevel->spawnCountFactor() * (mSpawnCountFix * wave->spawnCount()));
        total += n;
        if (static_cast<int>(i) < mWaveModule.waveIndex) spawned += n;
    }
    if (total <= 0) return;
    int matrix = 0, pieces = 0;
    BattleWorld::CountViruses(matrix, pieces);
    // A living matrix virus takes back a whole spawn and a piece half of one: with 20 of 40
    // spawned, 4 matrix and 6 pieces give (20 - 4 - 3) / 40 = 0.325.
    float p = std::clamp((spawned - matrix - 0.5f * pieces) / total, 0.0f, 1.0f);
    // A split into many pieces can lower the raw value, so only a rise is kept.
    if (p > mProgress) mProgress = p;
}

void LevelMode::OnEventVirus(const EventVirus& e) {
    DataProxy* d = D::I();
    if (!d || !e.virus || !mTableGameLevel) return;
    // Read what is needed of the virus first: later handlers may recycle it.
    int size = BattleWorld::VirusSize(e.virus);
    Vector2 uiPos = BattleWorld::VirusUIPosition(e.virus);
    if (e.action == EventVirus::BE_HIT) {
        BuffProxy* buffs = BuffProxy::Ins();
        const BuffData* coin = buffs ? buffs->GetBuff("coin") : nullptr;
        if (coin && GameRandom::Value() <= coin->param2()) {
            mGetCoin += FormulaUtil::CoinConvert(
                size, mTableGameLevel->coinValueFactor() * coin->param1() * d->vipCoinValueMul(),
                d->coinValue());
            EventBus::Dispatch(EventBattle::Get(EventBattle::GET_COIN, 1, uiPos));
        }
        return;
    }
    if (e.action != EventVirus::DEAD) return;
    mGetCoin += FormulaUtil::CoinConvert(size, mTableGameLevel->coinValueFactor() * d->vipCoinValueMul(),
                                         d->coinValue());
    // The coins are credited above; this gathers the size of the next coin event. Three deaths of
    // size 5 add up to 1.5, which ceil makes 2.
    mAddCoinCount += size * 0.1f;
    if (GameRandom::Value() > At(CT::table().coinAddProb(), size - 1, 0.0f)) {
        int count = std::clamp(static_cast<int>(std::ceil(mAddCoinCount)), 1, 15);
        EventBus::Dispatch(EventBattle::Get(EventBattle::GET_COIN, count, uiPos));
        mAddCoinCount = 0;
    }
    d->kills4Buff += 1;
    d->BookAddCollectCount(BattleWorld::VirusId(e.virus));
    VibrateShort();
}

void LevelMode::OnEventAircraft(const EventAircraft& e) {
    // Ignoring crashes while paused keeps a second one from spending another revive during the
    // offer.
    if (e.action != EventAircraft::Crash || !isInit || !isBegin || !isRunning) return;
    DataProxy* d = D::I();
    if (!d) return;
    bool diamond;
    // The ad revive goes first, then the diamond one. Either is spent when offered, not when
    // accepted.
    if (d->adReviveCount > 0) {
        --d->adReviveCount;
        diamond = false;
    } else if (d->diamondReviveCount > 0) {
        --d->diamondReviveCount;
        diamond = true;
    } else {
        GameModeManager::End(false);
        VibrateShort();
        return;
    }
    BattleWorld::SetReviveKind(diamond);
    DelayExtension::DelayDo(UIManager::Instance(), 1.0f,
                            [] { UIManager::Open("GameReviveView", UILayer::Top); });
    GameModeManager::Pause();
    VibrateShort();
}

void LevelMode::DoRevive() {
    if (DataProxy* d = D::I()) d->AddDailyTaskProgress(2, 1);
    BattleWorld::ReviveAircraft();
    GameModeManager::Resume();
}

void LevelMode::GiveUpRevive() {
    // OnEnd leaves the wave module's pause flag alone, so the resume clears it first.
    GameModeManager::Resume();
    GameModeManager::End(false);
}

void LevelMode::OnEnd(bool isWin) {
    isRunning = false;
    isBegin = false;
    mWaveModule.isStart = false;
    if (DataProxy* d = D::I()) d->BattleEnd(isWin);
    // Goes out last, when the flags are down and BattleEnd has been called, so listeners find the
    // battle closed.
    EventBus::Dispatch(
        EventGameProcedure::Get(isWin ? EventGameProcedure::GameEndWin : EventGameProcedure::GameEndLose));
}

void LevelMode::OnPause() {
    isRunning = false;
    mWaveModule.isPause = true;
}

void LevelMode::OnResume() {
    isRunning = true;
    mWaveModule.isPause = false;
}

void LevelMode::OnQuit() {
    isInit = isRunning = isBegin = false;
    Unsubscribe();
}

} // namespace tavrine
