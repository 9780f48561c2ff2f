#include "app/ProxyManager.h"
#include "battle/BattleWorld.h"
#include "battle/WaveModule.h"
#include "data/DataTestSupport.h"
#include "data/DataProxyFixture.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "entities/EntityManager.h"
#include "entities/viruses/VirusBase.h"
#include "support/FrameDriver.h"
#include "tables/TableGameWave.h"
#include "tables/TableVirus.h"
#include "app/GameScenes.h"

#include <gtest/gtest.h>

using namespace tavrine;
using tavrine::test::SetRows;
using tavrine::test::TableJson;

namespace {

// One level of three waves on small tables, a player at fire power 10 and a virus template.
class Waves : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        test::ResetWorld();
        Resources::SetRoot(TAVRINE_TEST_ASSETS);
        RegisterGameTypes();
        SetConstants(2, "");
        SetRows<TableFirePower>(TableJson::array({{{"id", 1}, {"power", 10.0}, {"upcost", 1.0}}}));
        SetRows<TableVirus>(TableJson::array({{{"id", 2}, {"type", "VirusAttach"}}}));
        SetRows<TableGameWave>(TableJson::array({
            Wave(1, 1, 10, false),
            Wave(2, 4, 8, true), // a one-virus wave that must be cleared
            Wave(3, 1, 3, false),
        }));
        SetLevel(1000);
        ProxyManager::Subscribe<DataProxy>();
        auto prefab = Prefab::Load("Prefabs/Entities/VirusAttach");
        ASSERT_NE(prefab, nullptr);
        EntityManager::AddTemplate(prefab);
    }
    void TearDown() override {
        EntityManager::Clear();
        ProxyManager::Unsubscribe<DataProxy>();
        test::ResetWorld();
        for (const auto& e : TableRegistry::All()) e.resetForTests();
        StoreFixture::TearDown();
    }

    static TableJson Wave(int id, int wave, int count, bool needClear) {
        return {{"id", id},
                {"wave", wave},
                {"virus", {2}},
                {"virusProb", {1.0}},
                {"virusSize", {{{"min", 1}, {"max", 1}}}},
                {"virusHp", {{{"min", 5}, {"max", 5}}}},
                {"virusSpeed", {{{"min", 100}, {"max", 100}}}},
                {"spawnInterval", 0.5},
                {"spawnCount", count},
                {"needClear", needClear},
                {"bossWave", false}};
    }
    static void SetConstants(int clearCount, const char* hpFormula) {
        SetRows<TableConst>(TableJson::array({{{"id", "default"},
                                               {"spawnVirusInterval", {{"min", 1}, {"max", 1}}},
                                               {"spawnVirusDirection", {{"min", 0}, {"max", 0}}},
                                               {"hpRandomRange", {{"min", 1}, {"max", 1}}},
                                               {"speedRandomRange", {{"min", 1}, {"max", 1}}},
                                               {"waveClearVirusCount", clearCount},
                                               {"formulaArgsVirusHp", hpFormula},
                                               {"formulaArgsVirusSpawnCount", "1.5"},
                                               {"energyMax", 30}}}));
    }
    static void SetLevel(float firePowerLimitation) {
        SetRows<TableGameLevel>(TableJson::array({{{"id", 1},
                                                   {"waveID", {1, 2, 3}},
                                                   {"spawnIntervalFactor", 1.0},
                                                   {"spawnCountFactor", 1.25},
                                                   {"virusSpeedFactor", 1.0},
                                                   {"virusHpFactor", 2.0},
                                                   {"hpRange", {{"min", 0}, {"max", 20}}},
                                                   {"firePowerLimitation", firePowerLimitation}}}));
    }
    // Ticks the module as the level does, one frame at a time.
    static void Tick(WaveModule& w, int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            w.Update(dt);
            test::RunFrame(dt);
        }
    }
};

TEST_F(Waves, CountsComeFromTheLevelFactorAndTheOneVirusWave) {
    WaveModule w;
    w.Init();
    w.Start();
    EXPECT_EQ(w.spawnCount(), 12); // 10 x 1.25 = 12.5, truncated
    Tick(w, 1);
    EXPECT_EQ(BattleWorld::AliveVirusCount(), 1); // the first virus comes on the first tick
    Tick(w, 200);
    EXPECT_EQ(w.waveIndex, 1);
    EXPECT_EQ(w.spawnCount(), 1); // wave kind 4 places one, whatever its count says
    auto viruses = EntityManager::GetAll<VirusBase>();
    ASSERT_EQ(viruses.size(), 13u);
    EXPECT_FLOAT_EQ(viruses[0]->hp, 10); // 5 x the level's hp factor 2, no correction
    EXPECT_TRUE(viruses[0]->isMatrix);
}

TEST_F(Waves, AWaveThatNeedsClearingWaitsUntilFewEnoughAreLeft) {
    WaveModule w;
    w.Init();
    w.Start();
    Tick(w, 200); // wave 1 done, wave 2 (needs clearing) placed its one virus
    ASSERT_EQ(w.waveIndex, 1);
    ASSERT_TRUE(w.isSpawnOver());
    auto viruses = EntityManager::GetAll<VirusBase>();
    while (viruses.size() > 3) {
        EntityManager::Recycle(viruses.back());
        viruses.pop_back();
    }
    Tick(w, 5);
    EXPECT_EQ(w.waveIndex, 1) << "3 alive, more than the 2 allowed";
    EntityManager::Recycle(viruses.back());
    Tick(w, 1);
    EXPECT_EQ(w.waveIndex, 2);
    EXPECT_TRUE(w.isFinalWave());
}

TEST_F(Waves, StrongerPlayersThanTheLevelWasMadeForGetTheCorrection) {
    for (auto [limit, expectHp, expectCount] : {std::tuple{10.0f, 10.0f, 12}, std::tuple{9.0f, 30.0f, 18}}) {
        SetConstants(2, "3");
        SetLevel(limit); // fire power 10: equal gets nothing, one above gets both formulas
        WaveModule w;
        w.Init();
        w.Start();
        EXPECT_EQ(w.spawnCount(), expectCount) << limit;
        Tick(w, 1);
        auto viruses = EntityManager::GetAll<VirusBase>();
        ASSERT_FALSE(viruses.empty());
        EXPECT_FLOAT_EQ(viruses.back()->hp, expectHp) << limit;
        EntityManager::Clear();
    }
}

} // namespace
