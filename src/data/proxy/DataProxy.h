#pragma once

#include "data/PlayerStats.h"
#include "data/proxy/DataServices.h"
#include "data/records/LevelData.h"
#include "services/ProxyManager.h"
#include "services/events/EventGameData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tavrine {

class GameLocalData;
class AircraftLevelData;
class WeaponLevelData;
class BookData;
class DailyTaskData;
class SkinData;
class PlantData;

// The one place where the saved records change. Screens and battle code call an operation; it
// checks the rule, changes the record, saves it before returning and publishes EventGameData
// DataChange, or changes nothing and publishes Error with the localised message.
class DataProxy : public ProxyBase<DataProxy> {
public:
    DataProxy();
    ~DataProxy() override;

    // --- records --------------------------------------------------------------------------
    GameLocalData& localData() const;
    AircraftLevelData& aircraftLevelData() const;
    WeaponLevelData& weaponLevelData() const;
    BookData& bookData() const;
    DailyTaskData& dailyTaskData() const;
    SkinData& skinData() const;
    PlantData& plantData() const;
    void SaveLocalData();
    void SaveAircraftLevelData();
    void SaveWeaponLevelData();
    void SaveBookData();
    void SaveDailyTaskData();
    void SavePlantData();

    // Publishes EventGameData with this action and message.
    void DispatchEvent(EventGameData::Action action, std::string_view errorMsg = {});
    // Publishes Error with the localised text of key.
    void Refuse(std::string_view key);

    // --- run-time fields, never saved ------------------------------------------------------
    bool gameEndWin = false;   // last battle won; cleared when the battle state is left
    int32_t adReviveCount = 0; // advert revivals left this battle
    int32_t diamondReviveCount = 0;
    int32_t kills4Buff = 0; // kills since the last kill-generated buff
    bool isLastEnergyMax = false;
    bool battleResultPending = false; // a battle ended and its coins were not received yet
    float coinsSpent = 0; // coins paid for upgrades and planets this run (the run report shows it)

    // --- currencies ------------------------------------------------------------------------
    float coin() const;
    float diamond() const;
    bool noAd() const;
    // Adds coins; neither saves nor publishes (the calling rule saves).
    void AddCoin(float count);
    // Takes a price the caller has checked the player can pay; neither saves nor publishes.
    void SpendCoin(float cost);
    void AddDiamond(float count);
    void AddDiamondWithEffect(float count);
    void ExchangeCoin(float diamond);
    void ExchangeEnergy(float diamond);

    // --- aircraft and player upgrades -----------------------------------------------------
    int32_t firePowerLevel() const { return PlayerStats::firePowerLevel(); }
    float firePower() const { return PlayerStats::firePower(); }
    float firePowerUpCost() const { return PlayerStats::firePowerUpCost(); }
    int32_t firePowerMaxLevel() const { return PlayerStats::firePowerMaxLevel(); }
    bool isFirePowerLevelMax() const { return firePowerLevel() >= firePowerMaxLevel(); }
    int32_t fireSpeedLevel() const { return PlayerStats::fireSpeedLevel(); }
    float fireSpeed() const { return PlayerStats::fireSpeed(); }
    float fireSpeedUpCost() const { return PlayerStats::fireSpeedUpCost(); }
    int32_t fireSpeedMaxLevel() const { return PlayerStats::fireSpeedMaxLevel(); }
    bool isFireSpeedLevelMax() const { return fireSpeedLevel() >= fireSpeedMaxLevel(); }
    int32_t coinValueLevel() const { return PlayerStats::coinValueLevel(); }
    float coinValue() const { return PlayerStats::coinValue(); }
    float coinValueUpCost() const { return PlayerStats::coinValueUpCost(); }
    int32_t coinValueMaxLevel() const { return PlayerStats::coinValueMaxLevel(); }
    bool isCoinValueLevelMax() const { return coinValueLevel() >= coinValueMaxLevel(); }
    int32_t coinIncomeLevel() const { return PlayerStats::coinIncomeLevel(); }
    float coinIncome() const { return PlayerStats::coinIncome(); }
    float coinIncomeUpCost() const { return PlayerStats::coinIncomeUpCost(); }
    int32_t coinIncomeMaxLevel() const { return PlayerStats::coinIncomeMaxLevel(); }
    bool isCoinIncomeLevelMax() const { return coinIncomeLevel() >= coinIncomeMaxLevel(); }
    float vipCoinValueMul() const { return PlayerStats::vipCoinValueMul(); }
    void FirePowerUp();
    void FireSpeedUp();
    void CoinValueLevelUp();
    void CoinIncomeLevelUp();

    // --- weapon levels (a weapon on trial reports its maximum levels) ----------------------
    int32_t weaponSpeedLevel();
    int32_t weaponSpeedMaxLevel() const;
    bool isWeaponSpeedLevelMax() { return weaponSpeedLevel() >= weaponSpeedMaxLevel(); }
    float weaponSpeedUpCost();
    int32_t weaponPowerLevel();
    int32_t weaponPowerMaxLevel() const;
    bool isWeaponPowerLevelMax() { return weaponPowerLevel() >= weaponPowerMaxLevel(); }
    float weaponPowerUpCost();
    void WeaponSpeedLevelUp();
    void WeaponPowerLevelUp();

    // --- idle income ------------------------------------------------------------------------
    bool isCoinIncomePoolFull() const;
    // Coins waiting; the first read on a new record starts the pool (and saves).
    float coinIncomeTotal();
    void TakeIncomeCoins(float multiple);

    // --- energy -----------------------------------------------------------------------------
    int32_t energy() const;
    int32_t maxEnergy() const;
    bool isEnergyMax() const { return energy() >= maxEnergy(); }
    // Whole seconds until the next point; 0 when full.
    int32_t energyRechargeRemain() const;
    void UpdateEnergy();
    void AddEnergy(int32_t count);
    void CostEnergy(int32_t count);

    // --- battle results, levels, weapons, trials -------------------------------------------
    int32_t gameLevel() const;
    int32_t unlockedGameLevel() const;
    bool isGameLevelMax() const;
    bool isUnlockedGameLevelMax() const;
    int32_t streak() const { return PlayerStats::streak(); }
    void SelectGameLevel(int32_t level);
    void UnlockNewLevel();
    void BattleEnd(bool isWin);
    // Pays the battle's coins times multiple and saves them; no event.
    // Pays the ended battle's coins times multiple, once per battle: the end screen and the bonus
    // reel both offer it, and a second collection pays nothing.
    void GameEndReceive(float multiple);
    float battleGetCoin() const { return DataServices::BattleGetCoin(); }
    float battleProgress() const { return DataServices::BattleProgress(); }
    int32_t weaponId() const;
    void ChangeWeapon(int32_t id);
    // The trial weapon on offer, choosing one when due; 0 = none.
    int32_t GetTrialWeaponID();
    bool HasTrialWeapon() { return GetTrialWeaponID() != 0; }
    bool IsInTrial() const;
    void TrialBegin();
    void TrialEnd();

    // --- daily sign-in ----------------------------------------------------------------------
    int32_t signDays() const;
    bool CanDailySign() const;
    void DailySign(float multiple);

    // --- daily tasks ------------------------------------------------------------------------
    bool CheckDailyTaskRefresh();
    void AddDailyTaskProgress(int32_t id, int32_t progress);
    int32_t GetDailyTaskProgress(int32_t id) const;
    bool IsCompletedDailyTask(int32_t id) const;
    int32_t GetDailyTaskRewardValue(int32_t id) const;
    void AddDailyTaskRecord(int32_t id);

    // --- virus book ---------------------------------------------------------------------------
    void BookAddCollectCount(int32_t virusID);
    bool BookIsUnlock(int32_t virusID) const;
    int32_t BookGetCollectCount(int32_t virusID) const;
    bool IsBookCollectMax(int32_t virusID) const;
    int32_t GetBookCountBegin(int32_t virusID) const;
    int32_t GetBookCountEnd(int32_t virusID) const;
    int32_t GetBookDiamond(int32_t virusID) const;
    bool IsBookCollectNeedPlayAd(int32_t virusID) const;
    void BookCollect(int32_t virusID);

    // --- VIP ----------------------------------------------------------------------------------
    double VipRemain() const { return PlayerStats::VipRemain(); }
    bool IsVip() const { return PlayerStats::IsVip(); }
    // Ticks of the end of the VIP period; 0 (the smallest date) when never VIP.
    int64_t VipExpirationDate() const;
    bool HasVipReward() const;
    void ReceiveVipReward();

    // --- skins --------------------------------------------------------------------------------
    int32_t curUsedSkin() const;
    bool IsUnlockSkin(int32_t id) const;
    void UnlockSkin(int32_t id);
    void ChangeSkin(int32_t id);

    // --- shop and adverts ---------------------------------------------------------------------
    void Purchase(int32_t shopGoodsID);
    void OnPurchaseSuccess(int32_t shopGoodsID, int64_t dateTicks);
    void WatchADDiamond(float count);
    // The store purchases go through; null connects none (every purchase fails).
    void SetPurchaseChannel(std::unique_ptr<IPurchaseChannel> channel);

    // --- tutorial -----------------------------------------------------------------------------
    int32_t Tutorial() const;
    void SetTutorial(int32_t step);
    // The rating prompt is never offered again once the player rated.
    bool isRateOver() const;
    void RateOver();

    // --- energy drawer ------------------------------------------------------------------------
    static constexpr int32_t kDrawGoal = 1 << 14;
    void GetEnergyDrawerReward(ResType type, float count);
    void AddEnergyDrawTime(int32_t times);
    bool CanRemoveAds() const;

    // --- idle mining planet --------------------------------------------------------------------
    static constexpr int32_t kDiamondResource = 7; // hut resource 7 stands for the diamonds held
    static constexpr float kMiningCap = 1717986944.0f;
    bool IsUnlockPlant(int32_t id) const;
    // None when the planet has no level data.
    LevelData* GetPlantLevelData(int32_t id) const;
    float GetHutCount(int32_t id) const;
    // Does not save; count may be negative.
    void AddHutCount(int32_t id, float count);
    void AddPlantSource(float seconds);
    // A carrier loads at planet id: resource id -> units taken.
    std::map<int32_t, int32_t> RemovePlantSource(int32_t id);
    void CollectPlantSource(const std::map<int32_t, int32_t>& load);
    // One synthesis of resource id completes.
    void CollectPlantSource(int32_t id);
    bool CheckSynthesisContinue(int32_t id) const;
    void SellHutSource(int32_t id, int32_t count);
    bool PlantUpgrade(int32_t id, int target);
    bool TryUnlockPlant(int32_t id);
    void CheckPlantFresh();
    void UpdatePlantLeaveTime();

protected:
    void OnUpdate() override;

private:
    enum class Upgrade { FirePower, FireSpeed, CoinValue, CoinIncome };
    void UpgradeLevel(Upgrade which);
    void WeaponLevelUp(bool speed);
    int32_t WeaponLevel(bool speed);
    int32_t WeaponMaxLevel(bool speed) const;
    float WeaponUpCost(bool speed);
    void UnlockLevelRewardSkins();
    // Adds diamonds without saving; the caller saves once.
    void AddDiamondQuiet(float count);

    // Writes what waits for the store and tells the player, once a run, when it cannot take them.
    void PumpStore();

    std::unique_ptr<IPurchaseChannel> mPurchaseChannel;
    bool mSaveNoticeShown = false;
};

// The short way to the data proxy: D::I() is DataProxy::Ins(), none before loading registers it.
struct D {
    static DataProxy* I() { return DataProxy::Ins(); }
};

} // namespace tavrine
