// Loading all 24 designer tables: decrypting and reading them as the game does, reading the
// decrypted streams alone, and the platform's own serializer reading the same streams (a Mono
// program that times itself; reported as counters beside ours, with the ratio).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tables/TableCrypto.h"
#include "tables/TableRegistry.h"

namespace {

using tavrine::TableCrypto;
using tavrine::TableEntry;
using tavrine::TableRegistry;
namespace fs = std::filesystem;

// Measures table reading over one shared set of streams, held in memory both encrypted and plain.
// Files() builds that set on its first call and keeps it for the whole run. The first benchmark
// loads the encrypted bytes and the second reads the plain ones, so the gap between them is mostly
// decryption. The third writes the plain streams to a temp directory for a Mono program, then
// times its own passes over the same bytes.
struct TableFile {
    const TableEntry* table;
    std::vector<uint8_t> encrypted;
    std::vector<uint8_t> plain;
};

// The built tables when they are there; otherwise 200 default rows per table.
const std::vector<TableFile>& Files() {
    static const std::vector<TableFile> files = [] {
        std::vector<TableFile> v;
        std::string pass(TableCrypto::BuiltInPassPhrase());
        for (const auto& e : TableRegistry::All()) {
            // The entry's address is kept for the whole run, so All() has to refer to a lasting
            // container, not a temporary copy.
            TableFile f{&e, {}, {}};
            fs::path path = fs::path(TAVRINE_TEST_ASSETS) / "Tables" / std::string(e.name);
            if (std::ifstream in{path, std::ios::binary}) {
                f.encrypted.assign(std::istreambuf_iterator<char>(in), {});
                f.plain = TableCrypto::AesDecrypt(f.encrypted, pass, e.name).value_or(std::vector<uint8_t>{});
            }
            // Plain is empty when the file is missing, when decryption failed (value_or gives an
            // empty vector) or when the stream holds nothing. All three get made-up rows, with ids
            // key0 to key199 for a text key or 0 to 199 otherwise.
            if (f.plain.empty()) {
                nlohmann::ordered_json doc = {{"table", e.name}, {"rows", nlohmann::ordered_json::array()}};
                for (int i = 0; i < 200; ++i)
                    doc["rows"].push_back(
                        {{"id", e.textKey ? nlohmann::ordered_json("key" + std::to_string(i))
                                          : nlohmann::ordered_json(i)}});
                std::string error;
                e.encode(doc, f.plain, error);
                // Replaces whatever was read from disk, so both forms hold the same rows. The pass
                // phrase and table name match those given to AesDecrypt above.
                f.encrypted = TableCrypto::AesEncrypt(f.plain, pass, e.name);
            }
            v.push_back(std::move(f));
        }
        return v;
    }();
    return files;
}

// Counts plain bytes for the encrypted benchmark too, so the two throughput figures can be
// compared directly.
size_t TotalBytes() {
    size_t n = 0;
    for (const auto& f : Files())
        n += f.plain.size();
    return n;
}

void BM_DecryptAndReadAllTables(benchmark::State& state) {
    // Log lines go to a sink that drops them, so printing is not timed.
    tavrine::Log::SetSink([](tavrine::LogLevel, std::string_view) {});
    for (auto _ : state)
        for (const auto& f : Files())
            if (!f.table->loadBytes(f.encrypted)) state.SkipWithError("a table failed to load");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
    for (const auto& e : TableRegistry::All())
        e.resetForTests();
}
BENCHMARK(BM_DecryptAndReadAllTables)->Unit(benchmark::kMicrosecond);

void BM_ReadAllTablesPlain(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& f : Files())
            benchmark::DoNotOptimize(f.table->readPlain(f.plain));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TotalBytes()));
}
BENCHMARK(BM_ReadAllTablesPlain)->Unit(benchmark::kMicrosecond);

// One pass each side over the same plain streams, `count` times; microseconds per pass.
void BM_PlatformSerializerComparison(benchmark::State& state) {
    std::string peer = TAVRINE_TABLES_PEER;
    if (peer.empty() || !fs::exists(peer)) {
        state.SkipWithError("mcs/mono are not installed; no platform serializer to compare with");
        // With the error already set, this loop ends without running a pass.
        for (auto _ : state) {
        }
        return;
    }
    const int count = 200;
    fs::path dir = fs::temp_directory_path() / "tables_bench_plain";
    // Clears leftovers of an earlier run, so the peer finds only the streams written below. Each
    // ofstream is a temporary that closes at the end of its statement, so the files are complete
    // before the peer starts.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& f : Files())
        std::ofstream(dir / std::string(f.table->name), std::ios::binary)
            .write(reinterpret_cast<const char*>(f.plain.data()),
                   static_cast<std::streamsize>(f.plain.size()));
    double monoUs = 0;
    double oursUs = 0;
    for (auto _ : state) {
        std::string command = "mono " + peer + " bench " + dir.string() + " " + std::to_string(count);
        FILE* p = popen(command.c_str(), "r");
        if (!p || std::fscanf(p, "%lf", &monoUs) != 1) state.SkipWithError("the peer did not report a time");
        // Waits for the peer to exit, so it does not compete for the processor while our passes
        // are timed.
        if (p) pclose(p);
        for (const auto& f : Files())
            f.table->readPlain(f.plain); // warm up, as the peer does
        // Timed by hand, because the benchmark's own clock also covers the Mono process and the
        // warm-up. The total is divided by count: 50,000 microseconds over 200 passes gives 250
        // per pass.
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            for (const auto& f : Files())
                benchmark::DoNotOptimize(f.table->readPlain(f.plain));
        oursUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
                 count;
    }
    state.counters["ours_us_per_pass"] = oursUs;
    state.counters["mono_us_per_pass"] = monoUs;
    // Above 1 means our reader is faster: 500 against 250 microseconds gives 2.
    state.counters["mono_over_ours"] = oursUs > 0 ? monoUs / oursUs : 0;
    state.counters["plain_bytes"] = static_cast<double>(TotalBytes());
    fs::remove_all(dir);
}
// One iteration is enough, since it already makes 200 passes on our side and asks the peer for as
// many. The counters hold the result, not the reported time.
BENCHMARK(BM_PlatformSerializerComparison)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
