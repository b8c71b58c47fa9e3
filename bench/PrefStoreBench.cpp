// Costs of the preference store: reads and writes on the memory copy, a flush of N changed
// keys (including the sync to disk), and opening a store of a typical size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "log/Log.h"
#include "store/PrefStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTypicalKeys = 300;  // about what a player with every fighter and weapon has

struct TempStore {
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "bb-prefs-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        path = (fs::path(dir) / "prefs.sqlite").string();
        bb::PrefStore store(path);
        for (int i = 0; i < kTypicalKeys; ++i) store.setInt("Playerhealthlevel" + std::to_string(i), i);
    }
    ~TempStore() { fs::remove_all(dir); }
    std::string dir, path;
};

void BM_GetInt(benchmark::State& state) {
    TempStore temp;
    bb::PrefStore store(temp.path);
    for (auto _ : state) benchmark::DoNotOptimize(store.getInt("Playerhealthlevel150"));
}
BENCHMARK(BM_GetInt);

void BM_SetInt(benchmark::State& state) {
    TempStore temp;
    bb::PrefStore store(temp.path);
    int32_t v = 0;
    for (auto _ : state) store.setInt("Playerhealthlevel150", ++v);
}
BENCHMARK(BM_SetInt);

void BM_FlushChangedKeys(benchmark::State& state) {
    TempStore temp;
    bb::PrefStore store(temp.path);
    int32_t v = 0;
    for (auto _ : state) {
        ++v;
        for (int i = 0; i < state.range(0); ++i) store.setInt("Playerhealthlevel" + std::to_string(i), v);
        store.flush();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlushChangedKeys)->Arg(1)->Arg(16)->Arg(kTypicalKeys)->Unit(benchmark::kMicrosecond);

void BM_OpenTypicalStore(benchmark::State& state) {
    TempStore temp;
    for (auto _ : state) {
        bb::PrefStore store(temp.path);
        benchmark::DoNotOptimize(store.size());
    }
}
BENCHMARK(BM_OpenTypicalStore)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    bb::log::setEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
