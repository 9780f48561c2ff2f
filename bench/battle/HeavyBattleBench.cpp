// A heavy battle: 300 viruses that never die, the gun held down at its top fire speed and 2,000 bullets
// kept alive. Measures the simulation of one frame (everything but drawing) and counts the heap
// allocations a frame makes once the pools are warm.
#include "support/AllocCounter.h"

#include "aircraft/Aircraft.h"
#include "aircraft/Bullet.h"
#include "app/GameScenes.h"
#include "app/StateManager.h"
#include "battle/BattleWorld.h"
#include "battle/GameModeManager.h"
#include "battle/buffs/BuffProxy.h"
#include "data/proxy/DataProxy.h"
#include "data/records/AircraftLevelData.h"
#include "data/records/GlobalData.h"
#include "engine/core/ComponentLoop.h"
#include "engine/core/GameRandom.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/physics/TriggerGrid.h"
#include "engine/resources/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "entities/EntityManager.h"
#include "entities/viruses/VirusBase.h"
#include "services/InputManager.h"
#include "services/ProxyManager.h"
#include "tables/TableFireSpeed.h"
#include "ui/UIUtil.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace tavrine;

namespace {

// A battle that is simply running: no waves, no end.
class EndlessMode : public GameMode {};

constexpr int kViruses = 300;
constexpr int kBullets = 2000;

void RunSimulation(double dt) {
    Time::Advance(dt);
    SceneManager::Tick();
    ComponentLoop::RunStart();
    ComponentLoop::RunUpdate();
    TaskScheduler::Instance().Tick();
    ComponentLoop::RunLateUpdate();
    ComponentLoop::ProcessDestroyed();
}

// Tops the field back up to its counts: viruses wrap forever, bullets leave at the top.
void Refill() {
    Vector2 size = UIUtil::size();
    int viruses = EntityManager::Count<VirusBase>();
    for (int i = viruses; i < kViruses; ++i)
        BattleWorld::SpawnVirus("Tavrine.VirusTriangle", 1, 1e9f, 1, 150,
                                {GameRandom::Range(125.0f, size.x - 125), GameRandom::Range(200.0f, size.y)},
                                Vector2{GameRandom::Range(-0.5f, 0.5f), -1}.normalized(), {0, 100}, true);
    int bullets = EntityManager::Count<Bullet>();
    for (int i = bullets; i < kBullets; ++i)
        if (Bullet* b = Bullet::Create())
            b->Reset({GameRandom::Range(0.0f, size.x), GameRandom::Range(0.0f, size.y * 0.3f)}, 0, 1, 300,
                     {0, 1}, "Virus");
}

// The frames the benchmark times, apart from the warm-up: not inlined, so bench/battle/callgrind.sh
// counts exactly their instructions. Their number goes to stderr at exit.
uint64_t sMeasuredFrames = 0;
struct MeasuredFramesReport {
    ~MeasuredFramesReport() { std::fprintf(stderr, "measured frames: %llu\n", static_cast<unsigned long long>(sMeasuredFrames)); }
} sMeasuredFramesReport;

[[gnu::noinline]] void MeasuredFrame(double dt) {
    ++sMeasuredFrames;
    RunSimulation(dt);
}

struct World {
    World() {
        Log::SetInfoEnabled(false);
        Resources::SetRoot(TAVRINE_TEST_ASSETS);
        dir = std::filesystem::temp_directory_path() / "tavrine-heavy-battle";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        PlayerPrefs::OpenDefault(dir / "prefs.db");
        RegisterGameTypes();
        GameScenes::Register();
        // A root named as the game's canvas, so the UI space is the game's, and the managers the
        // game scene carries.
        GameObject::Create("UIRoot");
        StateManager::Instance();
        ProxyManager::Subscribe<DataProxy>();
        ProxyManager::Subscribe<BuffProxy>();
        AircraftLevelData::Instance().SetSpeedLevel(1, static_cast<int>(TableFireSpeed::GetAll().size()));
        EntityManager::WarmPoolAll(1);
        GameModeManager::InitMode<EndlessMode>();
        GameModeManager::Begin();
        ship = Aircraft::Create();
        ship->Reset();
        GlobalData::isBattleTouchOn = true;
        InputManager::Instance()->Enqueue({InputType::Down, {}});
        // CELL=size tries another trigger grid cell size (the reported pairs do not depend on it).
        if (const char* cs = std::getenv("CELL")) TriggerGrid::SetCellSize(std::strtof(cs, nullptr));
        // Warm-up: pools grow to the peak, lists reach their capacity, every virus has been hit.
        for (int i = 0; i < 1800; ++i) {
            Refill();
            RunSimulation(1.0 / 60);
        }
    }
    Aircraft* ship = nullptr;
    std::filesystem::path dir;
};

void BM_HeavyBattleFrame(benchmark::State& state) {
    static World world;
    uint64_t allocations = 0, frames = 0;
    double candidates = 0, entries = 0, overlaps = 0;
    for (auto _ : state) {
        Refill();
        uint64_t before = test::AllocationCount();
        MeasuredFrame(1.0 / 60);
        allocations += test::AllocationCount() - before;
        ++frames;
        const TriggerGrid::Stats& grid = TriggerGrid::stats();
        candidates += grid.candidates;
        entries += grid.entries;
        overlaps += grid.overlaps;
    }
    state.counters["viruses"] = EntityManager::Count<VirusBase>();
    state.counters["bullets"] = EntityManager::Count<Bullet>();
    const TriggerGrid::Stats& grid = TriggerGrid::stats();
    state.counters["cells"] = grid.cells;
    // Per frame, averaged over the frames measured.
    const double n = static_cast<double>(frames);
    state.counters["candidates"] = candidates / n;
    state.counters["entries"] = entries / n;
    state.counters["overlaps"] = overlaps / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
} // namespace

// FRAMES=n measures exactly n frames, so instruction counts of two builds cover the same battle.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto* bench = benchmark::RegisterBenchmark("BM_HeavyBattleFrame", BM_HeavyBattleFrame);
    bench->Unit(benchmark::kMicrosecond);
    if (const char* frames = std::getenv("FRAMES"))
        bench->Iterations(std::max(1, std::atoi(frames)));
    else
        bench->MinTime(3.0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
