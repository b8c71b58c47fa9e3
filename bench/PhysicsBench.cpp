// Cost of the physics: one step with 10, 50 and 200 walking capsule units on a ground, with
// and without 50 overlap queries per step, next to the same Bullet world driven directly
// (the floor); the cost of each query kind; and the step through the scene's components.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "physics/CapsuleCollider.h"
#include "physics/BoxCollider.h"
#include "scene/Engine.h"
#include "physics/Physics.h"
#include "PhysicsBaseline.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "ContentStart.h"

using namespace bb;

namespace {

// The identity rotation; glm's constructor takes w first.
const glm::quat kNoTurn(1, 0, 0, 0);

/// Units walk back and forth, each with its own phase, so that they bump into each other.
struct Walk {
    std::vector<float> speeds;
    int tick = 0;
    explicit Walk(int n) : speeds(static_cast<std::size_t>(n)) {}
    // Fills and returns the walk's own buffer, so the pointer holds one speed per unit and its
    // values last until the next call. A unit turns every 50 ticks, shifted by 7 ticks per index:
    // unit 0 goes from -2 to 2 at tick 50, unit 1 already at tick 43, since 43 + 7 = 50.
    const float* next() {
        ++tick;
        for (std::size_t i = 0; i < speeds.size(); ++i)
            speeds[i] = ((tick + int(i) * 7) / 50) % 2 ? 2.0f : -2.0f;
        return speeds.data();
    }
};

// Lays units out in rows of 20, 1.5 apart in x and 1 apart in z. Unit 21 starts at x = 1.5 - 15 =
// -13.5 and z = 1 - 5 = -4.
glm::vec3 unitStart(int i) { return {(i % 20) * 1.5f - 15.0f, 0.0f, (i / 20) * 1.0f - 5.0f}; }

// The physics world without any scene around it: one ground box and n dynamic capsules set up like
// the units of SceneWorld, so the two can be compared.
struct OurWorld {
    PhysicsWorld world;
    std::vector<ColliderId> units;
    explicit OurWorld(int n) {
        ColliderDef ground;
        ground.shape = ShapeDef::box({200, 1, 20});
        // Half the box's height below zero, which puts its top at y = 0, where the units' feet
        // start.
        ground.position = {0, -0.5f, 0};
        world.create(ground);
        for (int i = 0; i < n; ++i) {
            ColliderDef u;
            u.shape = ShapeDef::capsule(0.3f, 1.8f, CapsuleDirection::Y, {0, 0.9f, 0});
            u.position = unitStart(i);
            u.type = BodyType::Dynamic;
            u.mass = 70;
            // Without friction the ground does not brake the speed set before each step, and the
            // frozen rotation keeps the capsules upright when they collide.
            u.friction = 0;
            u.freezeRotation = glm::bvec3(true);
            u.layer = 9;
            units.push_back(world.create(u));
        }
    }
    // Expects at least one speed per unit, which holds when the Walk was built with the same n.
    // The vertical velocity is carried over so that falling and ground contact stay with the
    // simulation, while z is reset to drop any sideways push from collisions.
    void step(const float* speeds) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            glm::vec3 v = world.velocity(units[i]);
            world.setVelocity(units[i], {speeds[i], v.y, 0});
        }
        world.step();
    }
};

/// The hot-path queries of a fight: attack boxes, ground capsules and wall spheres, around
/// the units.
template <class PositionOf>
int fiftyQueries(const PhysicsWorld& w, int n, PositionOf pos, std::vector<ColliderId>& out) {
    int found = 0;
    for (int k = 0; k < 50; ++k) {
        // Wraps around the units, so n must be above zero: 10 units are each visited five times,
        // while of 200 only the first 50 are.
        glm::vec3 p = pos(k % n);
        // Over 50 rounds this gives 17 boxes, 17 capsules and 16 spheres.
        switch (k % 3) {
        // The box reaches from 0.4 to 1.2 in front of the unit, clear of its own capsule of radius
        // 0.3. The mask selects layer 9, where the units are.
        case 0: w.overlapBox(p + glm::vec3(0.8f, 1, 0), {0.4f, 0.4f, 0.5f}, kNoTurn, 1u << 9, out); break;
        // The lower sphere centre is 0.2 up with radius 0.3, so the capsule dips 0.1 below the
        // feet and can touch the ground.
        case 1: w.overlapCapsule(p + glm::vec3(0, 0.9f, 0), p + glm::vec3(0, 0.2f, 0), 0.3f, 1u << 0, out); break;
        case 2: w.overlapSphere(p + glm::vec3(0.5f, 0.4f, 0), 0.3f, 1u << 0, out); break;
        }
        found += static_cast<int>(out.size());
    }
    return found;
}

void BM_StepOurWorld(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    OurWorld w(n);
    Walk walk(n);
    for (auto _ : state) w.step(walk.next());
    state.SetLabel("units " + std::to_string(n));
}

void BM_StepOurWorldWith50Queries(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    OurWorld w(n);
    Walk walk(n);
    std::vector<ColliderId> out;
    int found = 0;
    for (auto _ : state) {
        w.step(walk.next());
        // Positions are read from the live world for each query, so the queries follow the units
        // as they walk, and those reads are timed as well.
        found += fiftyQueries(w.world, n, [&](int i) { return w.world.position(w.units[static_cast<std::size_t>(i)]); }, out);
    }
    benchmark::DoNotOptimize(found);
}

// Driven by the same Walk as BM_StepOurWorld, so both worlds are given the same speeds.
void BM_StepBulletFloor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    PhysicsBaseline b(n);
    Walk walk(n);
    for (auto _ : state) b.step(walk.next());
}

void BM_StepBulletFloorWith50ContactTests(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    PhysicsBaseline b(n);
    Walk walk(n);
    int found = 0;
    for (auto _ : state) {
        b.step(walk.next());
        for (int k = 0; k < 50; ++k) {
            // The baseline reports the capsule's centre, 0.9 above the feet; subtracting that lets
            // the offsets below match those in fiftyQueries.
            glm::vec3 p = b.unitPosition(k % n) - glm::vec3(0, 0.9f, 0);
            switch (k % 3) {
            case 0: found += b.contactTestBox(p + glm::vec3(0.8f, 1, 0), {0.4f, 0.4f, 0.5f}); break;
            // The same capsule as in fiftyQueries, given by centre and by the distance between its
            // sphere centres: (0.9 + 0.2) / 2 = 0.55 and 0.9 - 0.2 = 0.7.
            case 1: found += b.contactTestCapsule(p + glm::vec3(0, 0.55f, 0), 0.3f, 0.7f); break;
            case 2: found += b.contactTestSphere(p + glm::vec3(0.5f, 0.4f, 0), 0.3f); break;
            }
        }
    }
    benchmark::DoNotOptimize(found);
}

// ---- one query of each kind among 200 units -----------------------------------------------

struct QueryWorld {
    // Walking for 30 steps first takes the units off their regular starting grid. The query
    // benchmarks never step the world afterwards, so each pass searches the same frozen scene.
    OurWorld w{200};
    QueryWorld() {
        Walk walk(200);
        for (int i = 0; i < 30; ++i) w.step(walk.next());
    }
    // The index wraps at 200, so callers can simply keep counting up.
    glm::vec3 unit(int i) const { return w.world.position(w.units[static_cast<std::size_t>(i % 200)]); }
};

void BM_QueryBoxAxisAligned(benchmark::State& state) {
    QueryWorld q;
    std::vector<ColliderId> out;
    int i = 0;
    for (auto _ : state) {
        q.w.world.overlapBox(q.unit(i++) + glm::vec3(0.8f, 1, 0), {0.4f, 0.4f, 0.5f}, kNoTurn, kAllLayers, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_QueryBoxRotated(benchmark::State& state) {
    QueryWorld q;
    std::vector<ColliderId> out;
    // Half a radian about the vertical axis, roughly 29 degrees; otherwise the box equals the one
    // in BM_QueryBoxAxisAligned.
    const glm::quat turn = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    int i = 0;
    for (auto _ : state) {
        q.w.world.overlapBox(q.unit(i++) + glm::vec3(0.8f, 1, 0), {0.4f, 0.4f, 0.5f}, turn, kAllLayers, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_QuerySphere(benchmark::State& state) {
    QueryWorld q;
    std::vector<ColliderId> out;
    int i = 0;
    for (auto _ : state) {
        q.w.world.overlapSphere(q.unit(i++) + glm::vec3(0.5f, 0.4f, 0), 0.3f, kAllLayers, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_QueryCapsule(benchmark::State& state) {
    QueryWorld q;
    std::vector<ColliderId> out;
    int i = 0;
    for (auto _ : state) {
        glm::vec3 p = q.unit(i++);
        q.w.world.overlapCapsule(p + glm::vec3(0, 0.9f, 0), p + glm::vec3(0, 0.2f, 0), 0.3f, kAllLayers, out);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_QueryRayDown(benchmark::State& state) {
    QueryWorld q;
    int i = 0;
    for (auto _ : state) {
        // The ray starts 0.4 to the side, outside the unit's own radius of 0.3, and 0.3 above its
        // feet. With length 1 it ends 0.7 below them, so it crosses the ground's top.
        auto hit = q.w.world.raycast(q.unit(i++) + glm::vec3(0.4f, 0.3f, 0), {0, -1, 0}, 1.0f, kAllLayers);
        benchmark::DoNotOptimize(hit);
    }
}

// Has the same unit count and the same 30 warm-up steps as QueryWorld, so the floor figures come
// from a comparable crowd.
struct FloorQueryWorld {
    PhysicsBaseline b{200};
    FloorQueryWorld() {
        Walk walk(200);
        for (int i = 0; i < 30; ++i) b.step(walk.next());
    }
    glm::vec3 unitFeet(int i) const { return b.unitPosition(i % 200) - glm::vec3(0, 0.9f, 0); }
};

void BM_FloorContactTestBox(benchmark::State& state) {
    FloorQueryWorld q;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(q.b.contactTestBox(q.unitFeet(i++) + glm::vec3(0.8f, 1, 0), {0.4f, 0.4f, 0.5f}));
}

void BM_FloorContactTestSphere(benchmark::State& state) {
    FloorQueryWorld q;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(q.b.contactTestSphere(q.unitFeet(i++) + glm::vec3(0.5f, 0.4f, 0), 0.3f));
}

void BM_FloorContactTestCapsule(benchmark::State& state) {
    FloorQueryWorld q;
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(q.b.contactTestCapsule(q.unitFeet(i++) + glm::vec3(0, 0.55f, 0), 0.3f, 0.7f));
}

void BM_FloorBroadphaseAabb(benchmark::State& state) {
    FloorQueryWorld q;
    int i = 0;
    for (auto _ : state) {
        // The centre and half sizes of the box queries, turned into the minimum and maximum
        // corners that aabbTest takes.
        glm::vec3 c = q.unitFeet(i++) + glm::vec3(0.8f, 1, 0);
        benchmark::DoNotOptimize(q.b.aabbTest(c - glm::vec3(0.4f, 0.4f, 0.5f), c + glm::vec3(0.4f, 0.4f, 0.5f)));
    }
}

void BM_FloorRayTest(benchmark::State& state) {
    FloorQueryWorld q;
    int i = 0;
    for (auto _ : state) {
        // Covers the same path as BM_QueryRayDown, but given as two end points instead of a
        // direction and a length.
        glm::vec3 p = q.unitFeet(i++) + glm::vec3(0.4f, 0.3f, 0);
        benchmark::DoNotOptimize(q.b.rayTest(p, p - glm::vec3(0, 1, 0)));
    }
}

// ---- through the scene: components, transform sync and hooks -------------------------------

struct SceneWorld {
    Engine engine;
    // Plain pointers to components that were added to objects in the engine's scene; they are used
    // only while this struct, and with it the engine, exists.
    std::vector<Rigidbody*> bodies;
    explicit SceneWorld(int n) {
        GameObject* ground = engine.scene().createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<BoxCollider>()->size = {200, 1, 20};
        for (int i = 0; i < n; ++i) {
            GameObject* u = engine.scene().createObject("Unit");
            u->layer = 9;
            u->transform().setPosition(unitStart(i));
            auto* rb = u->addComponent<Rigidbody>();
            rb->mass = 70;
            rb->setFreezeRotation(true);
            auto* c = u->addComponent<CapsuleCollider>();
            c->center = {0, 0.9f, 0};
            c->radius = 0.3f;
            c->height = 1.8f;
            c->friction = 0;
            bodies.push_back(rb);
        }
    }
    void step(const float* speeds) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            glm::vec3 v = bodies[i]->velocity();
            bodies[i]->setVelocity({speeds[i], v.y, 0});
        }
        // One frame of 0.02 s, which amounts to one physics step.
        engine.runFrames(1, 0.02);
    }
};

void BM_SceneFrameWithOneStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SceneWorld s(n);
    Walk walk(n);
    for (auto _ : state) s.step(walk.next());
}

void BM_SceneQuerySphereWithSync(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SceneWorld s(n);
    Walk walk(n);
    // The warm-up runs outside the timed loop, and no frame runs inside it, so only reading the
    // position and the query are measured.
    for (int i = 0; i < 30; ++i) s.step(walk.next());
    int i = 0;
    for (auto _ : state) {
        glm::vec3 p = s.bodies[static_cast<std::size_t>(i++ % n)]->position();
        // The mask takes in layer 0 only, so the units on layer 9 are not counted.
        benchmark::DoNotOptimize(Physics::checkSphere(p + glm::vec3(0.5f, 0.4f, 0), 0.3f, 1u << 0));
    }
}

}  // namespace

BENCHMARK(BM_StepOurWorld)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepBulletFloor)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepOurWorldWith50Queries)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepBulletFloorWith50ContactTests)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
// The single-query benchmarks take no argument because their worlds are fixed at 200 units.
BENCHMARK(BM_QueryBoxAxisAligned);
BENCHMARK(BM_QueryBoxRotated);
BENCHMARK(BM_QuerySphere);
BENCHMARK(BM_QueryCapsule);
BENCHMARK(BM_QueryRayDown);
BENCHMARK(BM_FloorContactTestBox);
BENCHMARK(BM_FloorContactTestSphere);
BENCHMARK(BM_FloorContactTestCapsule);
BENCHMARK(BM_FloorBroadphaseAabb);
BENCHMARK(BM_FloorRayTest);
BENCHMARK(BM_SceneFrameWithOneStep)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneQuerySphereWithSync)->Arg(10)->Arg(50)->Arg(200);

BB_BENCHMARK_MAIN();
