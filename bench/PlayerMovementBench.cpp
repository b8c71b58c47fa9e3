// Cost of the fighter's movement on a street with props: the ground probe (a capsule test)
// alone, and a whole frame of one physics step with the fighter walking (both probes, the
// velocity request, the turn and the world step).
#include <benchmark/benchmark.h>

#include <string>

#include "base/InputManager.h"
#include "actors/PlayerMovement.h"
#include "physics/BoxCollider.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "physics/Physics.h"
#include "store/Prefs.h"
#include "data/SceneLoader.h"
#include "ContentStart.h"

using namespace bb;

namespace {

struct Street {
    Engine engine;
    GameObject* hero = nullptr;
    PlayerMovement* move = nullptr;

    Street() {
        log::setEcho(false);
        Prefs::setFloat("Playerspeedlevel0", 3);
        std::vector<std::string> errors;
        SceneLoader::loadJson(engine.scene(), nlohmann::json::parse(R"({"version": 1, "objects": [
          {"name": "Ground", "layer": "Environment", "position": [0, -0.5, 0],
           "components": [{"type": "BoxCollider", "size": [400, 1, 8]}]},
          {"name": "Hero", "tag": "Player", "layer": "Player",
           "components": [
             {"type": "Rigidbody", "mass": 70, "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true},
             {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "friction": 0},
             {"type": "UnitState"},
             {"type": "PlayerMovement", "CollisionLayer": ["Environment"]}]}]})"),
                              "bench", &errors);
        // Props along the street: crates every 4 m on both sides of the walking line.
        for (int i = 0; i < 60; ++i) {
            GameObject* crate = engine.scene().createObject("Crate" + std::to_string(i));
            crate->layer = Physics::nameToLayer("Environment");
            crate->transform().setPosition({-120.0f + 4.0f * float(i), 0.5f, (i % 2) ? 2.5f : -2.5f});
            crate->addComponent<BoxCollider>()->size = {1, 1, 1};
        }
        hero = engine.scene().find("Hero");
        move = hero->getComponent<PlayerMovement>();
        engine.runFrames(5, 0.02);
    }
};

}  // namespace

static void BM_GroundProbe(benchmark::State& state) {
    Street street;
    for (auto _ : state) benchmark::DoNotOptimize(street.move->IsGrounded());
}
BENCHMARK(BM_GroundProbe);

/// One frame of 0.02 s (one physics step) with the fighter walking along the street.
static void BM_WalkingFrameBareGroundNoLevelOrUi(benchmark::State& state) {
    Street street;
    InputManager::DirectionEvent({1, 0}, false);
    int frames = 0;
    for (auto _ : state) {
        street.engine.runFrames(1, 0.02);
        if (++frames % 2000 == 0) street.hero->transform().setPosition({0, 0, 0});
    }
}
BENCHMARK(BM_WalkingFrameBareGroundNoLevelOrUi);

BB_BENCHMARK_MAIN();
