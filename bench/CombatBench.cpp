// Cost of the fighter's hit check (the attack box against a crowd of enemies) and of a whole
// frame of a fighter punching through its combo in a small street.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "actors/AttackHitBox.h"
#include "base/InputManager.h"
#include "actors/PlayerCombat.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "physics/Physics.h"
#include "data/SceneLoader.h"
#include "ContentStart.h"

using namespace bb;

namespace {
// Enemies stand in rows of eight, 0.5 apart in x and 0.3 in z, and are plain box colliders without
// AI. Enemy 9, for example, is the second of the second row: x = 0.8 + 0.5 = 1.3, z = -0.6 + 0.3 =
// -0.3.
nlohmann::json street(int enemies) {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Ground"},
                       {"layer", "Environment"},
                       {"position", {0, -0.5, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {80, 1, 8}}}}}});
    objects.push_back({{"name", "Input"}, {"components", {{{"type", "InputManager"}}}}});
    for (int i = 0; i < enemies; ++i)
        objects.push_back({{"name", "Enemy" + std::to_string(i)},
                           {"layer", "Enemy"},
                           {"position", {0.8 + 0.5 * (i % 8), 0, -0.6 + 0.3 * (i / 8)}},
                           {"components", {{{"type", "BoxCollider"}, {"center", {0, 0.9, 0}}, {"size", {0.6, 1.8, 0.6}}}}}});
    objects.push_back({{"template", "FighterKenta"}, {"name", "Fighter"}, {"position", {0, 0, 0}}});
    return {{"version", 1}, {"objects", objects}};
}
}  // namespace

static void BM_AttackHitCheck(benchmark::State& state) {
    log::setEcho(false);
    Engine engine;
    SceneLoader::loadJson(engine.scene(), street(int(state.range(0))), "bench", nullptr);
    // These frames run before the timed loop, so they are not part of the result.
    engine.runFrames(2);
    DamageObject jab(5, nullptr);
    jab.CollSize = 1;
    jab.collDistance = 1;
    jab.collHeight = 1;
    // Resolved once outside the loop, which keeps the layer name lookup out of the measured time.
    const LayerMask mask = Physics::mask({"Enemy", "DestroyableObject"});
    std::size_t found = 0;
    for (auto _ : state) {
        // The box is rebuilt on each pass, so the figure covers both building it and the overlap
        // query.
        const auto box = AttackHitBox::of({0, 0, 0}, 1.0f, jab, 2.0f);
        found = box.overlaps(mask).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}
// One enemy, one full row of eight, and four full rows.
BENCHMARK(BM_AttackHitCheck)->Arg(1)->Arg(8)->Arg(32);

static void BM_FrameWhilePunchingSmallStreetNoLevelOrUi(benchmark::State& state) {
    log::setEcho(false);
    Engine engine;
    SceneLoader::loadJson(engine.scene(), street(8), "bench", nullptr);
    // Looked up by the name that street() gives the object; the two must stay in step.
    auto* input = engine.scene().find("Input")->getComponent<InputManager>();
    engine.runFrames(30);
    int frame = 0;
    for (auto _ : state) {
        // A punch is pressed on frames 0, 12, 24 and so on, which keeps attacks coming while the
        // frames between them are timed too.
        if (frame % 12 == 0) input->OnTouchScreenInputEvent("Punch", BUTTONSTATE::PRESS);
        engine.runFrames(1);
        ++frame;
    }
}
BENCHMARK(BM_FrameWhilePunchingSmallStreetNoLevelOrUi);

BB_BENCHMARK_MAIN();
