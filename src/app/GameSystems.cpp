#include "app/GameSystems.h"

#include "ads/BaseAdsManager.h"
#include "data/proxy/DataProxy.h"
#include "data/proxy/DataServices.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "entities/EntityManager.h"
#include "services/AudioManager.h"
#include "services/GameUtil.h"
#include "services/ProxyManager.h"
#include "shop/TestStore.h"
#include "tables/CT.h"
#include "tables/LT.h"
#include "tables/TableAds.h"
#include "tables/TableAircraft.h"
#include "tables/TableBuff.h"
#include "tables/TableBuffAutoGen.h"
#include "tables/TableBuffKillGen.h"
#include "tables/TableCoinIncome.h"
#include "tables/TableCoinValue.h"
#include "tables/TableCollection.h"
#include "tables/TableConst.h"
#include "tables/TableDailySign.h"
#include "tables/TableFirePower.h"
#include "tables/TableFireSpeed.h"
#include "tables/TableGameLevel.h"
#include "tables/TableGameWave.h"
#include "tables/TableLanguage.h"
#include "tables/TableShop.h"
#include "tables/TableVirus.h"
#include "tables/TableWeapon.h"
#include "tables/TableWeaponPowerLevel.h"
#include "tables/TableWeaponSpeedLevel.h"
#include "ui/UIUtil.h"

#include <iterator>

namespace tavrine {

namespace {
template <class Row> void Preload(const char* name) {
    // A table that fails to load has said why; a loaded one reports its size.
    size_t rows = Row::GetAll().size();
    if (TableCollection<Row>::loaded())
        Log::Info(std::string("Table ") + name + ": " + std::to_string(rows) + " rows");
}
} // namespace

void GameSystems::RegisterDataProxy() {
    // The data rules reach the subsystems above them through these slots.
    DataServices::isInHome = [] { return GameUtil::isInHome(); };
    DataServices::selectAdsLevel = [](int32_t level) {
        if (BaseAdsManager* ads = BaseAdsManager::INSTANCE) {
            ads->SetCurrentLevel(level);
            ads->ShowBanner();
        }
    };
    ProxyManager::Subscribe<DataProxy>();
    // The built-in store is the visible test store; a real store goes in here, behind the same channel.
    if (DataProxy* d = D::I()) d->SetPurchaseChannel(std::make_unique<TestStore>());
}

void GameSystems::ApplyFrameRate() {
    int fps = CT::table().frameRate();
    // A constants row without a frame rate keeps the 60 set at start rather than running unlimited.
    if (fps > 0) Time::SetTargetFrameRate(fps);
}

void GameSystems::LoadAtlases() {
    UIUtil::LoadAtlasAll();
}

void GameSystems::ReadEntityTemplates() {
    EntityManager::ReadTemplates();
}

void GameSystems::WarmEntityPools() {
    EntityManager::WarmPoolAll(1);
}

namespace {
constexpr const char* kPreloadedSounds[] = {"BGM1", "BGM2", "BGM3", "BGM4", "hit"};
} // namespace

int GameSystems::soundSteps() {
    return static_cast<int>(std::size(kPreloadedSounds));
}

void GameSystems::PreloadSound(int step) {
    if (step >= 0 && step < soundSteps()) AudioManager::Preload(kPreloadedSounds[step]);
}

namespace {
// In loading order; the big ones (waves, texts, weapon levels) are spread so that no frame reads
// more than a few milliseconds' worth.
constexpr void (*kTableSteps[])() = {
    [] {
        Preload<TableAds>("TableAds");
        Preload<TableAircraft>("TableAircraft");
        Preload<TableBuff>("TableBuff");
        Preload<TableBuffAutoGen>("TableBuffAutoGen");
        Preload<TableBuffKillGen>("TableBuffKillGen");
        Preload<TableCoinIncome>("TableCoinIncome");
        Preload<TableCoinValue>("TableCoinValue");
        Preload<TableConst>("TableConst");
        Preload<TableDailySign>("TableDailySign");
    },
    [] {
        Preload<TableFirePower>("TableFirePower");
        Preload<TableFireSpeed>("TableFireSpeed");
        Preload<TableGameLevel>("TableGameLevel");
    },
    [] { Preload<TableGameWave>("TableGameWave"); },
    [] {
        Preload<TableLanguage>("TableLanguage");
        Preload<TableVirus>("TableVirus");
        Preload<TableWeapon>("TableWeapon");
    },
    [] {
        Preload<TableWeaponPowerLevel>("TableWeaponPowerLevel");
        Preload<TableWeaponSpeedLevel>("TableWeaponSpeedLevel");
        Preload<TableShop>("TableShop");
    },
};
} // namespace

int GameSystems::tableSteps() {
    return static_cast<int>(std::size(kTableSteps));
}

void GameSystems::LoadTables(int step) {
    if (step >= 0 && step < tableSteps()) kTableSteps[step]();
}

std::string GameSystems::Text(const std::string& key) {
    return LT::Get(key);
}

} // namespace tavrine
