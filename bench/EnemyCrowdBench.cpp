// Cost of the enemies' thinking: one frame of a street where a crowd of the shipped enemies
// surrounds the fighter (walking with their ground, wall and cliff probes, attacking, their
// strike frames testing the fighter), and one decision step of a single walking enemy.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "actors/HealthSystem.h"
#include "actors/EnemyAI.h"
#include "actors/EnemyManager.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "data/SceneLoader.h"
#include "ContentStart.h"

using namespace bb;

namespace {
const char* kKinds[] = {"EnemyThug", "EnemyBruiser", "EnemyKicker", "EnemyBeltBoss"};

nlohmann::json street(int enemies) {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back({{"name", "Ground"},
                       {"layer", "Environment"},
                       {"position", {0, -0.5, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {80, 1, 8}}}}}});
    objects.push_back({{"template", "FighterKenta"}, {"name", "Fighter"}, {"position", {0, 0, 0}}});
    for (int i = 0; i < enemies; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        objects.push_back({{"template", kKinds[i % 4]},
                           {"name", "Enemy" + std::to_string(i)},
                           {"position", {side * (3.0 + 1.2 * (i / 2)), 0, -1.5 + 0.4 * (i % 8)}}});
    }
    return {{"version", 1}, {"objects", objects}};
}

void setUp(Engine& engine, int enemies) {
    log::setEcho(false);
    EnemyManager::enemyList.clear();
    SceneLoader::loadJson(engine.scene(), street(enemies), "bench", nullptr);
    if (auto* h = engine.scene().find("Fighter")->getComponent<HealthSystem>()) h->invulnerable = true;
    engine.runFor(3);  // the crowd has closed in and fights
    EnemyManager::SetEnemyTactics();
}
}  // namespace

static void BM_CrowdFrameBareStreetNoLevelUiOrDrawing(benchmark::State& state) {
    Engine engine;
    setUp(engine, int(state.range(0)));
    for (auto _ : state) engine.runFrames(1);
    state.counters["registered"] = double(EnemyManager::enemyList.size());
    int attacking = 0;
    for (auto& e : EnemyManager::enemyList)
        if (e) attacking += e->getComponent<EnemyAI>()->enemyState == UNITSTATE::ATTACK;
    state.counters["attackingNow"] = attacking;
}
// Ten seconds of fighting per run: long enough to average attacks, knock-downs and walking,
// short enough that the fight stays where it started.
BENCHMARK(BM_CrowdFrameBareStreetNoLevelUiOrDrawing)->Arg(0)->Arg(4)->Arg(8)->Arg(16)->Iterations(600)->Repetitions(3)->ReportAggregatesOnly();

static void BM_DecisionStepWalkingBareStreet(benchmark::State& state) {
    Engine engine;
    setUp(engine, 1);
    EnemyAI* e = engine.scene().find("Enemy0")->getComponent<EnemyAI>();
    engine.scene().find("Fighter")->transform().setPosition({-30, 0, 0});
    e->targetSpotted = true;
    for (auto _ : state) {
        e->enemyState = UNITSTATE::IDLE;
        e->range = e->GetDistanceToTarget();
        e->AI();
        benchmark::DoNotOptimize(e->moveDirection);
    }
}
BENCHMARK(BM_DecisionStepWalkingBareStreet);

BB_BENCHMARK_MAIN();
