/*
 * Builds a running battle out of global state, without starting the whole game, so that tests can
 * spawn entities straight away. SetUp works from the bottom up: a clean world, a temporary store,
 * tables held in memory, records, registered types, proxies, entity templates and at last the game
 * mode. TearDown takes the entities away first and the store and tables after them. Since nearly
 * everything here is shared by the whole process, a derived fixture must run this SetUp before its
 * own work and this TearDown after it.
 */
#pragma once

#include "support/Records.h"
#include "support/TableRows.h"

#include "battle/GameMode.h"
#include "battle/GameModeManager.h"
#include "battle/buffs/BuffProxy.h"
#include "battle/buffs/BuffTypes.h"
#include "battle/buffs/KillBuffRule.h"
#include "data/proxy/DataProxy.h"
#include "data/records/AircraftLevelData.h"
#include "data/records/BookData.h"
#include "data/records/DailyTaskData.h"
#include "data/records/GameLocalData.h"
#include "data/records/GlobalData.h"
#include "data/records/PlantData.h"
#include "data/records/SkinData.h"
#include "data/records/WeaponLevelData.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/render/UISpace.h"
#include "engine/resources/Prefab.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "entities/EntityManager.h"
#include "entities/EntityTypes.h"
#include "entities/viruses/VirusTypes.h"
#include "services/ProxyManager.h"
#include "support/FrameDriver.h"
#include "tables/TableBuff.h"
#include "tables/TableBuffAutoGen.h"
#include "tables/TableBuffKillGen.h"
#include "tables/TableConst.h"
#include "tables/TableCrypto.h"
#include "tables/TableDailyTask.h"
#include "tables/TableLanguage.h"
#include "tables/TablePlant.h"
#include "tables/TableRegistry.h"
#include "tables/TableVirus.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace tavrine::test {

// Answers each name with the same blank sprite, so images resolve without art files. The sprite is
// static because callers receive a pointer that must outlive the call.
inline const Sprite* AnySprite(std::string_view) {
    static const Sprite sSprite{};
    return &sSprite;
}

// A begun battle on a 1080 x 1920 field with the game's own entity templates, small tables, player
// data on a temporary store and the slow-down off (finger down).
class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Also done at the end of each test; repeated here because a test from another fixture may
        // have left objects behind.
        ResetWorld();
        // A fixed seed makes the battle's random draws repeat from run to run. The random_device
        // below serves just the folder name and does not disturb this sequence.
        GameRandom::Seed(7);
        std::random_device rd;
        // The random suffix keeps test processes running at the same time out of each other's
        // store.
        mDir = std::filesystem::temp_directory_path() / ("tavrine_battle_" + std::to_string(rd()));
        std::filesystem::create_directories(mDir);
        // The folder has to exist before the database can be created in it, and the store has to
        // be open before the records are loaded from it.
        ASSERT_TRUE(PlayerPrefs::OpenDefault(mDir / "prefs.db"));
        LoadTables();
        ReloadRecords();

        Image::SetSpriteResolver(&AnySprite);
        UISpace::SetScreenSize(1080, 1920);
        // Templates name components by type, so the registrations must come before the
        // Prefab::FromText calls below.
        RegisterEntityTypes();
        RegisterVirusTypes();
        RegisterBuffTypes();
        // Called for the side effect of registering the class; the returned TypeInfo is not
        // needed.
        Image::StaticType();
        Text::StaticType();
        ParticleSystem::StaticType();
        TweenManager::Reset();

        ProxyManager::Instance();
        ProxyManager::Subscribe<DataProxy>();
        ProxyManager::Subscribe<BuffProxy>();
        EntityManager::Instance()->templateFolder.clear();
        // The game's own templates of the entities under test (others share the folder).
        for (const char* name :
             {"VirusTriangle", "VirusAttach", "VirusBomb", "VirusCollider", "VirusDart", "VirusDodge",
              "VirusTrack", "VirusVampire", "VirusCure", "VirusDefense", "VirusExpand", "VirusRecover",
              "VirusSlower", "VirusSpeed", "VirusSwallow", "ExplosionVirus", "Buff"}) {
            // The path starts at the source folder, so the tests do not depend on the working
            // directory. The macro must expand to a string literal, because it is joined to the
            // next literal at compile time.
            std::ifstream in(std::string(TAVRINE_SOURCE_DIR "/content/entities/") + name + ".json");
            std::stringstream text;
            text << in.rdbuf();
            ASSERT_TRUE(EntityManager::AddTemplate(Prefab::FromText(text.str(), name))) << name;
        }
        // The mode is created and begun once templates and proxies are in place. A derived test
        // that changes the application state may repeat these two calls to get a new battle.
        GameModeManager::InitMode<GameMode>();
        GameModeManager::Begin();
        // Keeps battle time equal to real time. A test about the slow-down sets this to false
        // itself, after set-up.
        GlobalData::isBattleTouchOn = true;
        // These are static members and keep the values of the previous test unless they are reset.
        KillBuffRule::killCount = 0;
        KillBuffRule::isWaiting = false;
        KillBuffRule::beginTutorial = nullptr;
    }

    void TearDown() override {
        // Entities go before the world, records and tables they may still refer to while being
        // recycled.
        EntityManager::Clear();
        TweenManager::Reset();
        ResetWorld();
        // Closed before the folder is deleted, since some platforms refuse to remove an open file.
        PlayerPrefs::Default().Close();
        // Empties the tables as well, so a later test with another fixture does not find these
        // small ones.
        for (const auto& e : TableRegistry::All())
            e.resetForTests();
        // With an error_code, remove_all reports trouble instead of throwing, so a folder that
        // cannot be deleted does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(mDir, ec);
        // Cleared here too, so a callback set by a test cannot outlive the objects it captured.
        KillBuffRule::beginTutorial = nullptr;
    }

    // The test:: prefix is needed: inside the class the bare name would mean this function and
    // call itself without end.
    static void ReloadRecords() { test::ReloadRecords(); }

    // A table with a single row, "default". It is returned by value, so a test can change one key
    // and load the result. Expected values depend on these numbers: sizes 1 to 3 are drawn at
    // scales 0.5, 0.65 and 0.8.
    static TableJson Constants() {
        return {{{"id", "default"},
                 {"frameRate", 60},
                 {"virusSize", {0.5, 0.65, 0.8}},
                 {"divideVirusDirection", {{{"min", 15.0}, {"max", 60.0}}, {{"min", -60.0}, {"max", -15.0}}}},
                 {"noTouchSlowDown", 0.2},
                 {"vibrateDuration", 0.04},
                 {"vibrateInterval", 0.25},
                 {"explosionSfxInterval", 0.08},
                 {"hitVirusSlowdown", 0.85},
                 {"hitVirusSlowdownCD", 0.15},
                 {"hitVirusShakeScale", 0.08},
                 {"hitVirusShakeTimes", 10},
                 {"hitVirusShakeCD", 0.15},
                 {"buffSpeedRange", {{"min", 150.0}, {"max", 250.0}}},
                 {"buffSpawnDirection", {{"min", -30.0}, {"max", 30.0}}}}};
    }

    static void LoadTables() {
        SetRows<TableConst>(Constants());
        // Small rows with round numbers that tests work out by hand. Kind 7 with effect1 0.06
        // regains 12 of 200 hit points, and kind 12 with 0.08 heals 8 of 100. Two ids may share a
        // type: 10 and 16 are both VirusSlower but take shares of 0.5 and 0.2.
        SetRows<TableVirus>(TableJson{
            {{"id", 1}, {"type", "VirusTriangle"}, {"skillCD", 0.0}},
            {{"id", 2}, {"type", "VirusTriangle"}, {"skillCD", 1.0}},
            {{"id", 4}, {"type", "VirusDart"}, {"skillCD", 0.0}},
            {{"id", 8}, {"type", "VirusCollider"}, {"skillCD", 0.0}},
            {{"id", 5}, {"type", "VirusSpeed"}, {"skillCD", 4.0}, {"effect1", 2.5}, {"effect2", 1.2}},
            {{"id", 7}, {"type", "VirusRecover"}, {"skillCD", 3.0}, {"effect1", 0.06}},
            {{"id", 9}, {"type", "VirusExpand"}, {"skillCD", 5.0}, {"effect1", 1.6}, {"effect2", 2.0}},
            {{"id", 10},
             {"type", "VirusSlower"},
             {"skillCD", 0.0},
             {"effect1", 0.5},
             {"effect2", 260.0},
             {"effect3", 420.0}},
            {{"id", 16},
             {"type", "VirusSlower"},
             {"skillCD", 0.0},
             {"effect1", 0.2},
             {"effect2", 260.0},
             {"effect3", 420.0}},
            {{"id", 12},
             {"type", "VirusCure"},
             {"skillCD", 3.0},
             {"effect1", 0.08},
             {"effect2", 260.0},
             {"effect3", 420.0}},
            {{"id", 13}, {"type", "VirusDefense"}, {"skillCD", 4.0}, {"effect1", 1.5}},
            {{"id", 14}, {"type", "VirusSwallow"}, {"skillCD", 3.0}, {"effect1", 2.5}}});
        // Ids 1 and 14 carry the same effect, "fire_power", under different types and with factors
        // 1.5 and 0.6, so a test can have both at once. Id 3 has the shortest duration, 3 s, for
        // tests that wait for a buff to run out.
        SetRows<TableBuff>(TableJson{{{"id", 1},
                                      {"nameID", "BUFF_FIRE_POWER"},
                                      {"type", 1},
                                      {"icon", "buff_fire_power"},
                                      {"effect", "fire_power"},
                                      {"effectDuration", 10.0},
                                      {"param1", 1.5}},
                                     {{"id", 2},
                                      {"nameID", "BUFF_FIRE_SPEED"},
                                      {"type", 1},
                                      {"icon", "buff_fire_speed"},
                                      {"effect", "fire_speed"},
                                      {"effectDuration", 10.0},
                                      {"param1", 1.6}},
                                     {{"id", 3},
                                      {"nameID", "BUFF_SHORT"},
                                      {"type", 1},
                                      {"icon", "buff_coin"},
                                      {"effect", "coin"},
                                      {"effectDuration", 3.0},
                                      {"param1", 2.0},
                                      {"param2", 0.25}},
                                     {{"id", 4},
                                      {"nameID", "BUFF_KNOCKBACK"},
                                      {"type", 1},
                                      {"icon", "buff_knockback"},
                                      {"effect", "knockback"},
                                      {"effectDuration", 8.0},
                                      {"param1", 0.12}},
                                     {{"id", 6},
                                      {"nameID", "BUFF_SLOWDOWN"},
                                      {"type", 1},
                                      {"icon", "buff_slowdown"},
                                      {"effect", "slowdown"},
                                      {"effectDuration", 8.0},
                                      {"param1", 0.5}},
                                     {{"id", 10},
                                      {"nameID", "BUFF_BOOST_VIRUS"},
                                      {"type", 2},
                                      {"icon", "buff_boost_virus"},
                                      {"effect", "boost_virus"},
                                      {"effectDuration", 8.0},
                                      {"param1", 1.0}},
                                     {{"id", 14},
                                      {"nameID", "BUFF_FIRE_POWER_DOWN"},
                                      {"type", 2},
                                      {"icon", "buff_fire_power_down"},
                                      {"effect", "fire_power"},
                                      {"effectDuration", 6.0},
                                      {"param1", 0.6}}});
        SetRows<TableDailyTask>(TableJson{{{"id", 4}}, {{"id", 5}}});
        // An explicit empty array, because a default-constructed JSON value is null and not a list
        // without rows.
        SetRows<TablePlant>(TableJson::array());
        SetRows<TableLanguage>(TableJson{{{"id", "BUFF_FIRE_POWER"}, {"en", "Fire power"}},
                                         {{"id", "BUFF_FIRE_SPEED"}, {"en", "Fire speed"}}});
        // Zero probability keeps kills from dropping buffs, so they do not disturb tests about
        // other things. A test that wants drops calls SetKillGen again with its own value.
        SetKillGen(0.0f);
        // Equal bounds fix the count at two, leaving nothing to chance.
        SetAutoGen(2, 2);
    }

    // One kill-drop row for every level at streak 0.
    static void SetKillGen(float probability) {
        // The vip columns repeat the ordinary ones, so the outcome does not depend on the player's
        // vip status. The type is a string because JSON object keys have to be strings.
        SetRows<TableBuffKillGen>(TableJson{{{"id", 1},
                                             {"gameLevel", {{"min", 1}, {"max", 99}}},
                                             {"streak", 0},
                                             {"buffTypePriority", {{"1", 1.0}}},
                                             {"probability", probability},
                                             {"vipBuffTypePriority", {{"1", 1.0}}},
                                             {"vipProbability", probability}}});
    }

    // The bounds apply to the ordinary count, drawn from types 1 and 2 with equal weight. The vip
    // count stays fixed at three of type 1, so with other bounds a test can tell from the number
    // which column was used.
    static void SetAutoGen(int min, int max) {
        SetRows<TableBuffAutoGen>(TableJson{{{"id", 1},
                                             {"gameLevel", {{"min", 1}, {"max", 99}}},
                                             {"streak", 0},
                                             {"buffTypePriority", {{"1", 1.0}, {"2", 1.0}}},
                                             {"buffCount", {{"min", min}, {"max", max}}},
                                             {"vipBuffTypePriority", {{"1", 1.0}}},
                                             {"vipBuffCount", {{"min", 3}, {"max", 3}}}}});
    }

    // Holds the store of one test; chosen in SetUp and deleted with its contents in TearDown.
    std::filesystem::path mDir;
};

} // namespace tavrine::test
