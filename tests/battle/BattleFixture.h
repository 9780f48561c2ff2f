/*
 * Builds a small, predictable battle setting for wave tests: table rows, a level, the data proxy
 * and one virus template. The random ranges in its rows have equal ends, so spawned values do not
 * vary between runs. SetUp fills the tables before subscribing the proxy and loads the prefab
 * last; TearDown removes entities and the proxy before it resets the tables. Tests may replace the
 * constants or the level afterwards and then step a wave module with Tick.
 */
#pragma once

#include "app/GameScenes.h"
#include "battle/BattleWorld.h"
#include "battle/WaveModule.h"
#include "data/DataProxyFixture.h"
#include "data/DataTestSupport.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "entities/EntityManager.h"
#include "entities/viruses/VirusBase.h"
#include "services/ProxyManager.h"
#include "support/FrameDriver.h"
#include "tables/TableGameWave.h"
#include "tables/TableVirus.h"

#include <gtest/gtest.h>

namespace tavrine::test {

// One level of three waves on small tables, a player at fire power 10 and a virus template.
class BattleFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ResetWorld();
        // Has to come before the prefab is loaded, since its path is relative to this root.
        Resources::SetRoot(TAVRINE_TEST_ASSETS);
        RegisterGameTypes();
        SetConstants(2, "");
        SetRows<TableFirePower>(TableJson::array({{{"id", 1}, {"power", 10.0}, {"upcost", 1.0}}}));
        // The id 2 is what the wave rows list as their virus, and the type matches the name of the
        // prefab loaded below.
        SetRows<TableVirus>(TableJson::array({{{"id", 2}, {"type", "VirusAttach"}}}));
        // The ids 1 to 3 must match the waveID list in SetLevel, which refers to these rows.
        SetRows<TableGameWave>(TableJson::array({
            Wave(1, 1, 10, false),
            Wave(2, 4, 8, true), // a one-virus wave that must be cleared
            Wave(3, 1, 3, false),
        }));
        SetLevel(1000);
        ProxyManager::Subscribe<DataProxy>();
        auto prefab = Prefab::Load("Prefabs/Entities/VirusAttach");
        // A failure leaves SetUp here, so a null template is never added. GoogleTest then skips
        // the test body but still runs TearDown.
        ASSERT_NE(prefab, nullptr);
        EntityManager::AddTemplate(prefab);
    }
    void TearDown() override {
        EntityManager::Clear();
        ProxyManager::Unsubscribe<DataProxy>();
        ResetWorld();
        // Tables are shared by the whole test program, so rows set here would otherwise leak into
        // later tests.
        for (const auto& e : TableRegistry::All())
            e.resetForTests();
        StoreFixture::TearDown();
    }

    // The virus lists run in parallel, one entry per kind of virus. With a single kind at
    // probability 1.0 and equal ends, a virus always has a base size of 1, health of 5 and speed
    // of 100.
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
    // The spawn interval, direction and both random factors are pinned in the same way, leaving
    // just the clear count and the health formula for a test to vary.
    static TableJson Constants(int clearCount, const char* hpFormula) {
        return TableJson::array({{{"id", "default"},
                                  {"spawnVirusInterval", {{"min", 1}, {"max", 1}}},
                                  {"spawnVirusDirection", {{"min", 0}, {"max", 0}}},
                                  {"hpRandomRange", {{"min", 1}, {"max", 1}}},
                                  {"speedRandomRange", {{"min", 1}, {"max", 1}}},
                                  {"waveClearVirusCount", clearCount},
                                  {"formulaArgsVirusHp", hpFormula},
                                  {"formulaArgsVirusSpawnCount", "1.5"},
                                  {"energyMax", 30}}});
    }
    static void SetConstants(int clearCount, const char* hpFormula) {
        SetRows<TableConst>(Constants(clearCount, hpFormula));
    }
    // The factors 1.25, 2.0 and 0.5 are exact in binary, so values scaled by them can be compared
    // without rounding noise.
    static void SetLevel(float firePowerLimitation) {
        SetRows<TableGameLevel>(TableJson::array({{{"id", 1},
                                                   {"waveID", {1, 2, 3}},
                                                   {"spawnIntervalFactor", 1.0},
                                                   {"spawnCountFactor", 1.25},
                                                   {"virusSpeedFactor", 1.0},
                                                   {"virusHpFactor", 2.0},
                                                   {"hpRange", {{"min", 0}, {"max", 20}}},
                                                   {"firePowerLimitation", firePowerLimitation},
                                                   {"coinValueFactor", 0.5}}}));
    }
    // Ticks the module as the level does, one frame at a time.
    static void Tick(WaveModule& w, int frames, float dt = 0.1f) {
        // The module is updated before the frame runs, with the same step for both, so its time
        // and the game clock advance together. Ten frames at the default step cover about one
        // second.
        for (int i = 0; i < frames; ++i) {
            w.Update(dt);
            RunFrame(dt);
        }
    }
};

} // namespace tavrine::test
