// Cost of switching a level on (its file expanded into the street, waves, coins and kill
// volumes and made live) and of a frame of its first wave fighting.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "actors/EnemyManager.h"
#include "level/LevelLoader.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "scene/Time.h"
#include "ContentStart.h"

using namespace bb;

static void BM_LevelSwitchOnWithoutFightScene(benchmark::State& state) {
    log::setEcho(false);
    // The benchmark argument picks the level, so 3 loads "Belt1Level3".
    const std::string name = "Belt1Level" + std::to_string(state.range(0));
    Engine engine;
    std::vector<std::string> errors;
    std::size_t objects = 0;
    for (auto _ : state) {
        GameObject* level = LevelLoader::load(engine.scene(), name, nullptr, errors);
        benchmark::DoNotOptimize(level);
        // Counting and tearing down happen with the clock stopped, so only the load is timed. The
        // objects must be counted before clearAll, and the enemy list, which is static and
        // outlives the scene's contents, is emptied so that the next pass does not start with this
        // level's enemies.
        state.PauseTiming();
        objects = engine.scene().objects().size();
        engine.scene().clearAll();
        EnemyManager::enemyList.clear();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    // Errors collect over all passes and the first one marks the whole run as failed.
    if (!errors.empty()) state.SkipWithError(errors.front().c_str());
}
BENCHMARK(BM_LevelSwitchOnWithoutFightScene)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

static void BM_LevelFrameWithoutFighterUiOrDrawing(benchmark::State& state) {
    log::setEcho(false);
    Engine engine;
    std::vector<std::string> errors;
    if (!LevelLoader::load(engine.scene(), "Belt1Level5", nullptr, errors)) {
        state.SkipWithError("level did not load");
        return;
    }
    // The time scale is global state, so it is set here rather than taken as found.
    Time::setTimeScale(1);
    engine.runFrames(2);
    for (auto _ : state) engine.runFrames(1);
}
BENCHMARK(BM_LevelFrameWithoutFighterUiOrDrawing)->Unit(benchmark::kMicrosecond);

BB_BENCHMARK_MAIN();
