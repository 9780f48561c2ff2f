#include "BattleFixture.h"

using namespace tavrine;

namespace {

using Waves = test::BattleFixture;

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
