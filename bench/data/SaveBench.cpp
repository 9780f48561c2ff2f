// One GameLocalData save: the JSON text and its durable write to a real store file.
#include "data/proxy/DataProxy.h"
#include "data/records/DailyTaskData.h"
#include "data/records/GameLocalData.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/store/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

using namespace tavrine;

// Times saving the game's data: a whole GameLocalData save, the JSON text of one alone, and a step
// of daily task progress. The two that write open the default PlayerPrefs in a randomly numbered
// temp directory, and close it before deleting that directory. The gap between the first two
// results is roughly the cost of the store.
std::filesystem::path TempStore() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("tavrine_bench_" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir / "prefs.db";
}

void GameLocalDataSave(benchmark::State& state) {
    auto path = TempStore();
    PlayerPrefs::OpenDefault(path);
    GameLocalData data;
    data.coin = 12345.678f;
    data.lastEnergyTicks = 638'700'000'000'000'000LL;
    for (auto _ : state) {
        // The amount changes with each pass, about 12346.68 and then 12347.68, so the text to save
        // differs from the last one. A float can take such steps up to 16,777,216.
        data.coin += 1.0f;
        benchmark::DoNotOptimize(data.Save());
    }
    PlayerPrefs::Default().Close();
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(GameLocalDataSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void GameLocalDataJsonOnly(benchmark::State& state) {
    GameLocalData data;
    for (auto _ : state) {
        // A new object for each pass, so building the tree is timed along with turning it into
        // text.
        RecordJson j = RecordJson::object();
        data.Write(j);
        benchmark::DoNotOptimize(LocalDataUtil::Dump(j));
    }
}
BENCHMARK(GameLocalDataJsonOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What every recycled virus costs in battle: task 5 progress, written through.
void DailyTaskProgressPerKill(benchmark::State& state) {
    auto path = TempStore();
    PlayerPrefs::OpenDefault(path);
    DailyTaskData::Reload();
    Resources::SetRoot(TAVRINE_TEST_ASSETS); // the game's own task table
    Log::SetInfoEnabled(false);
    DataProxy proxy;
    for (auto _ : state)
        proxy.AddDailyTaskProgress(5, 1);
    PlayerPrefs::Default().Close();
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(DailyTaskProgressPerKill)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
