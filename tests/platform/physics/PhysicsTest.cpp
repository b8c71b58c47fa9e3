/*
 * Drives PhysicsWorld through small scenes and compares the outcome with numbers worked out by
 * hand. A test describes its bodies as ColliderDef values, gets a ColliderId for each from
 * create(), changes them through that id, advances time with step(), and then reads poses,
 * velocities, query results or event lists. One step is 0.02 s, and the expected speeds and
 * distances are derived from that. The event lists hold only what the latest step reported, so a
 * test that needs a history collects it inside its loop. The closing tests turn to PhysicsLayers:
 * the names, indices and masks it reads from JSON, and the messages it logs when it rejects a
 * text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "scene/Layers.h"
#include "log/Log.h"
#include "physics/PhysicsLayers.h"
#include "physics/PhysicsSystem.h"
#include "physics/PhysicsWorld.h"

using namespace bb;

namespace {

// The identity rotation: glm's constructor takes w first, then x, y, z.
const glm::quat kNoTurn(1, 0, 0, 0);

// Leaves the body type at its default, which the tests rely on being static. The size is the full
// edge length, not half of it: a ground at y = -0.5 with height 1 has its top at y = 0.
ColliderDef staticBox(glm::vec3 pos, glm::vec3 size, int layer = 0) {
    ColliderDef d;
    d.shape = ShapeDef::box(size);
    d.position = pos;
    d.layer = layer;
    return d;
}

// Gravity, rotation, layer and trigger flag keep their defaults here, so a test that needs others
// edits the returned def before passing it to create().
ColliderDef dynamicShape(ShapeDef shape, glm::vec3 pos, float mass = 1.0f) {
    ColliderDef d;
    d.shape = shape;
    d.position = pos;
    d.type = BodyType::Dynamic;
    d.mass = mass;
    return d;
}

void steps(PhysicsWorld& w, int n) {
    for (int i = 0; i < n; ++i) w.step();
}

}  // namespace

TEST(Physics, GravityAndVelocityIntegrateOverFixedSteps) {
    PhysicsWorld w;
    ColliderId fall = w.create(dynamicShape(ShapeDef::sphere(0.5f), {0, 100, 0}));
    ColliderDef floatDef = dynamicShape(ShapeDef::sphere(0.5f), {10, 100, 0});
    floatDef.useGravity = false;
    ColliderId drift = w.create(floatDef);
    w.setVelocity(drift, {3, 0, -1});
    steps(w, 50);   // one second

    // 50 steps give a drop of 9.81 · 0.0004 · 1275 = 5.003 m, while the exact integral would be
    // 4.905 m. The tolerance of 1 mm below therefore pins the order of integration: velocity
    // first, then position with the new velocity.
    EXPECT_NEAR(w.velocity(fall).y, -9.81f, 1e-3f);
    // Semi-implicit Euler: y = y0 - g·dt²·n(n+1)/2.
    EXPECT_NEAR(w.position(fall).y, 100.0f - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(w.position(drift).x, 13.0f, 1e-4f);
    EXPECT_NEAR(w.position(drift).z, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(w.position(drift).y, 100.0f);

    // Gravity switched off mid-flight keeps the speed it has.
    w.setUseGravity(fall, false);
    // Read after gravity is off and before stepping, so the comparison shows that neither gravity
    // nor damping changes the speed from here on.
    float vy = w.velocity(fall).y;
    steps(w, 10);
    EXPECT_FLOAT_EQ(w.velocity(fall).y, vy);
}

TEST(Physics, KinematicBodiesMoveOnlyWhenPlacedAndTakeTheirVelocityFromTheMove) {
    PhysicsWorld w;
    ColliderDef d = dynamicShape(ShapeDef::box({1, 1, 1}), {0, 5, 0});
    d.type = BodyType::Kinematic;
    ColliderId k = w.create(d);
    w.setVelocity(k, {0, 10, 0});   // ignored: only placement moves it
    steps(w, 5);
    EXPECT_EQ(w.position(k), glm::vec3(0, 5, 0));
    // A move of 0.1 m within one step of 0.02 s has to read back as 5 m/s.
    w.setPose(k, {0.1f, 5, 0}, kNoTurn);
    w.step();
    EXPECT_NEAR(w.velocity(k).x, 5.0f, 1e-3f);
    // Goes back over the same 0.1 m. Taken as a move it would give -5 m/s, so the zero checked
    // below tells teleport() apart from setPose().
    w.teleport(k, {0, 5, 0}, kNoTurn);
    w.step();
    EXPECT_EQ(w.velocity(k), glm::vec3(0.0f)) << "a teleport is no motion";

    // Becoming dynamic hands it to gravity; becoming kinematic again stops it.
    w.setType(k, BodyType::Dynamic);
    steps(w, 10);
    EXPECT_LT(w.position(k).y, 5.0f);
    w.setType(k, BodyType::Kinematic);
    // Taken right after the switch, while the body was still falling: any speed left over from the
    // dynamic phase would show as a difference after the ten steps.
    glm::vec3 at = w.position(k);
    steps(w, 10);
    EXPECT_EQ(w.position(k), at);
}

TEST(Physics, RelativeForceAndTorqueActInTheBodysAxesAndFrozenAxesDoNotTurn) {
    PhysicsWorld w;
    ColliderDef d = dynamicShape(ShapeDef::box({1, 1, 1}), {0, 0, 0}, 2.0f);
    d.useGravity = false;
    // The same turn takes local +x to world -z, which the torque part further down depends on.
    d.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));   // local +z is world +x
    ColliderId body = w.create(d);
    w.addRelativeForce(body, {0, 0, 100});   // newtons for one step: dv = F/m·dt = 1 m/s
    w.step();
    EXPECT_NEAR(w.velocity(body).x, 1.0f, 1e-4f);
    EXPECT_NEAR(w.velocity(body).z, 0.0f, 1e-4f);
    // Steps again without a new force. Were the force kept, the speed would grow to 2 m/s.
    w.step();
    EXPECT_NEAR(w.velocity(body).x, 1.0f, 1e-4f) << "a force lasts one step";

    // Local x is world -z: a relative torque about local x spins about world z.
    w.addRelativeTorque(body, {10, 0, 0});
    w.step();
    // The turned torque is (0, 0, -10). A solid 2 kg cube of side 1 has an inertia of 1/3, so 0.02
    // s of it gives about 0.6 rad/s around -z. The sign is negative, hence the abs, and the limit
    // of 0.1 leaves wide room.
    glm::vec3 spin = w.angularVelocity(body);
    EXPECT_GT(std::abs(spin.z), 0.1f);
    EXPECT_NEAR(spin.x, 0.0f, 1e-4f);

    // Reuses the turned start pose, 5 m away so that the two boxes cannot touch.
    ColliderDef f = d;
    f.position = {5, 0, 0};
    f.freezeRotation = glm::bvec3(true, true, true);
    ColliderId frozen = w.create(f);
    // Loads the locked axes in both ways, with a relative torque on all three and a world impulse
    // on y, before a single step.
    w.addRelativeTorque(frozen, {10, 10, 10});
    w.addTorque(frozen, {0, 50, 0}, ForceMode::Impulse);
    w.step();
    EXPECT_EQ(w.angularVelocity(frozen), glm::vec3(0.0f));
    // For unit quaternions the dot product is the cosine of half the angle between them, so 1
    // means that the orientation has not changed.
    EXPECT_FLOAT_EQ(glm::dot(w.rotation(frozen), f.rotation), 1.0f);
}

TEST(Physics, LayerMatrixDecidesWhatCollides) {
    PhysicsLayers layers;
    // A layer's index is its place in the list, so "Ghost" is 1, the number given to g.layer
    // below. The ignored pair names Ghost first although the ground was created first: the order
    // within a pair does not matter.
    auto parsed = PhysicsLayers::parse(
        R"({"version": 1, "layers": ["Default", "Ghost"], "ignoreCollisions": [["Ghost", "Default"]]})", "test.json");
    ASSERT_TRUE(parsed);
    PhysicsWorld w(*parsed);
    w.create(staticBox({0, -0.5f, 0}, {20, 1, 20}));
    ColliderId solid = w.create(dynamicShape(ShapeDef::sphere(0.5f), {0, 1, 0}));
    // 3 m to the side, so the two balls cannot meet and only the ground can stop either of them.
    ColliderDef g = dynamicShape(ShapeDef::sphere(0.5f), {3, 1, 0});
    g.layer = 1;
    ColliderId ghost = w.create(g);
    // 60 steps of free fall are 9.81 · 0.0004 · 1830 = 7.2 m. The ghost ends near y = -6.2, below
    // the limit of -5, while the solid ball comes to rest one radius above the ground.
    steps(w, 60);
    EXPECT_NEAR(w.position(solid).y, 0.5f, 0.05f);
    EXPECT_LT(w.position(ghost).y, -5.0f);
}

// One overlap query and the names it has to return. The kind decides which fields count: boxes use
// p0 as centre and p1, spheres use p0 and radius, capsules use all three. RotatedBox is turned by
// 45° around z in the switch below.
struct QueryCase {
    const char* what;
    enum Kind { Box, RotatedBox, Sphere, Capsule } kind;
    glm::vec3 p0;
    glm::vec3 p1;   // box half extents, or the capsule's second point
    float radius;
    // An empty list leaves the mask at 0, which has to match nothing.
    std::vector<std::string> masks;   // layer names
    QueryTriggers triggers;
    std::vector<std::string> expected;   // in creation order
};

// The world is never stepped here, so the shapes stay exactly where they were created and gaps of
// a centimetre are meaningful.
TEST(Physics, OverlapQueriesFindExactlyTheTouchingCollidersOnTheMaskInCreationOrder) {
    auto layers = PhysicsLayers::parse(R"({"version": 1, "layers": ["Default", "Enemy", "Environment", "Pickup"]})", "t.json");
    ASSERT_TRUE(layers);
    PhysicsWorld w(*layers);
    // Keyed by serial, since a slot can be used again by a later collider.
    std::map<std::uint32_t, std::string> names;
    auto add = [&](const char* name, ColliderDef d) { names[w.create(d).serial] = name; };
    // Spans z from -2 to 2 with its top at y = 0. The two cases beside the ground's edge measure
    // from the edge at z = 2.
    ColliderDef ground = staticBox({0, -0.5f, 0}, {40, 1, 4}, 2);
    add("ground", ground);
    ColliderDef enemy = dynamicShape(ShapeDef::capsule(0.3f, 1.8f, CapsuleDirection::Y, {0, 0.9f, 0}), {2, 0, 0});
    enemy.layer = 1;
    enemy.useGravity = false;
    add("enemyA", enemy);   // from (2, 0.3, 0) to (2, 1.5, 0), radius 0.3
    enemy.position = {-2, 0, 0};
    add("enemyB", enemy);
    ColliderDef lying = enemy;   // a capsule along x: from (5.1, 0.3, 0) to (6.9, 0.3, 0)
    lying.shape = ShapeDef::capsule(0.3f, 2.4f, CapsuleDirection::X, {0, 0.3f, 0});
    lying.position = {6, 0, 0};
    add("lying", lying);
    // On the Enemy layer like the capsules, so queries on that mask have to sort out boxes as
    // well.
    ColliderDef barrel = staticBox({0, 0.5f, 1.5f}, {1, 1, 1}, 1);
    barrel.rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));   // corners reach 0.707
    add("barrel", barrel);
    ColliderDef coin;
    coin.shape = ShapeDef::sphere(0.25f);
    coin.position = {-5, 0.5f, 0};
    coin.layer = 3;
    coin.isTrigger = true;
    add("coin", coin);

    // The near misses come in pairs around a computed limit. enemyA's side is at x = 1.7: boxes
    // reaching 1.75 and 1.69 hit and miss. The barrel's edge is at x = 0.707: boxes starting at
    // 0.63 and 0.75 do the same, and so do the rotated ones, whose edges reach 0.643 and 0.743.
    // The lying capsule's axis is at y = 0.3: 0.55 above it is within 0.3 + 0.26, but 0.6 is
    // beyond 0.3 + 0.29. From (y 0.1, z 2.1) the ground's edge is 0.1414 away, between the radii
    // 0.14 and 0.15.
    const std::vector<QueryCase> cases = {
        {"punch box reaches enemyA", QueryCase::Box, {1.5f, 1, 0}, {0.25f, 0.25f, 0.5f}, 0, {"Enemy"}, QueryTriggers::Include, {"enemyA"}},
        {"box just short of enemyA's side", QueryCase::Box, {1.4f, 1, 0}, {0.29f, 0.25f, 0.5f}, 0, {"Enemy"}, QueryTriggers::Include, {}},
        {"box above enemyA's head misses the round top", QueryCase::Box, {2.28f, 1.88f, 0}, {0.05f, 0.05f, 0.05f}, 0, {"Enemy"}, QueryTriggers::Include, {}},
        {"box over the top cap", QueryCase::Box, {2, 1.85f, 0}, {0.1f, 0.1f, 0.1f}, 0, {"Enemy"}, QueryTriggers::Include, {"enemyA"}},
        {"mask leaves the ground out", QueryCase::Box, {0, 0.5f, 0}, {10, 1, 1}, 0, {"Enemy"}, QueryTriggers::Include, {"enemyA", "enemyB", "lying", "barrel"}},
        {"all layers, creation order", QueryCase::Box, {0, 0.5f, 0}, {10, 1, 2}, 0, {"Default", "Enemy", "Environment", "Pickup"}, QueryTriggers::Include, {"ground", "enemyA", "enemyB", "lying", "barrel", "coin"}},
        {"triggers left out on request", QueryCase::Box, {-5, 0.5f, 0}, {1, 1, 1}, 0, {"Pickup"}, QueryTriggers::Ignore, {}},
        {"empty mask", QueryCase::Box, {0, 0.5f, 0}, {10, 1, 2}, 0, {}, QueryTriggers::Include, {}},
        {"box near the barrel's rotated corner", QueryCase::Box, {0.68f, 0.5f, 1.5f}, {0.05f, 0.05f, 0.05f}, 0, {"Enemy"}, QueryTriggers::Include, {"barrel"}},
        {"box beyond the rotated corner", QueryCase::Box, {0.8f, 0.5f, 1.5f}, {0.05f, 0.05f, 0.05f}, 0, {"Enemy"}, QueryTriggers::Include, {}},
        {"rotated box edge crosses the barrel's edge", QueryCase::RotatedBox, {1.35f, 0.5f, 1.5f}, {0.5f, 0.5f, 0.5f}, 0, {"Enemy"}, QueryTriggers::Include, {"barrel"}},
        {"rotated box edge short of the barrel's edge", QueryCase::RotatedBox, {1.45f, 0.5f, 1.5f}, {0.5f, 0.5f, 0.5f}, 0, {"Enemy"}, QueryTriggers::Include, {}},
        {"sphere wall probe touches enemyB", QueryCase::Sphere, {-2.55f, 1, 0}, {}, 0.3f, {"Enemy"}, QueryTriggers::Include, {"enemyB"}},
        {"sphere short of enemyB", QueryCase::Sphere, {-2.65f, 1, 0}, {}, 0.3f, {"Enemy"}, QueryTriggers::Include, {}},
        {"sphere over the lying capsule's end", QueryCase::Sphere, {7.3f, 0.3f, 0}, {}, 0.2f, {"Enemy"}, QueryTriggers::Include, {"lying"}},
        {"sphere hits a trigger coin", QueryCase::Sphere, {-5, 1, 0}, {}, 0.3f, {"Pickup"}, QueryTriggers::Include, {"coin"}},
        {"ground probe under enemyA", QueryCase::Capsule, {2, 0.3f, 0}, {2, 0.2f, 0}, 0.3f, {"Environment"}, QueryTriggers::Include, {"ground"}},
        {"ground probe in the air", QueryCase::Capsule, {2, 1.3f, 0}, {2, 0.5f, 0}, 0.3f, {"Environment"}, QueryTriggers::Include, {}},
        {"capsule across both standing enemies", QueryCase::Capsule, {-3, 1, 0}, {3, 1, 0}, 0.1f, {"Enemy"}, QueryTriggers::Include, {"enemyA", "enemyB"}},
        {"capsule parallel to the lying one", QueryCase::Capsule, {5, 0.85f, 0}, {7, 0.85f, 0}, 0.26f, {"Enemy"}, QueryTriggers::Include, {"lying"}},
        {"capsule just above the lying one", QueryCase::Capsule, {5, 0.9f, 0}, {7, 0.9f, 0}, 0.29f, {"Enemy"}, QueryTriggers::Include, {}},
        {"capsule beside the ground's edge, within reach", QueryCase::Capsule, {0, 0.1f, 2.1f}, {0, 0.1f, 3}, 0.15f, {"Environment"}, QueryTriggers::Include, {"ground"}},
        {"capsule beside the ground's edge, out of reach", QueryCase::Capsule, {0, 0.1f, 2.1f}, {0, 0.1f, 3}, 0.14f, {"Environment"}, QueryTriggers::Include, {}},
        {"slanted capsule through the barrel", QueryCase::Capsule, {-1, 2, 1.5f}, {1, -1, 1.5f}, 0.05f, {"Enemy"}, QueryTriggers::Include, {"barrel"}},
    };
    // Shared by all cases, so each query must replace the contents. Results left from the case
    // before would break the comparison.
    std::vector<ColliderId> found;
    for (const QueryCase& c : cases) {
        LayerMask mask = 0;
        // Each name must be in the JSON list above: layer() gives -1 for an unknown one, and that
        // is not a valid shift.
        for (const std::string& m : c.masks) mask |= 1u << layers->layer(m);
        switch (c.kind) {
        case QueryCase::Box: w.overlapBox(c.p0, c.p1, kNoTurn, mask, found, c.triggers); break;
        case QueryCase::RotatedBox:
            w.overlapBox(c.p0, c.p1, glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)), mask, found, c.triggers);
            break;
        case QueryCase::Sphere: w.overlapSphere(c.p0, c.radius, mask, found, c.triggers); break;
        case QueryCase::Capsule: w.overlapCapsule(c.p0, c.p1, c.radius, mask, found, c.triggers); break;
        }
        std::vector<std::string> got;
        for (ColliderId id : found) got.push_back(names[id.serial]);
        // Comparing whole vectors also checks the order and that nothing is reported twice.
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(Physics, RaysFindTheNearestSurfaceOnTheMask) {
    auto layers = PhysicsLayers::parse(R"({"version": 1, "layers": ["Default", "Ground", "Ignore Raycast"]})", "t.json");
    ASSERT_TRUE(layers);
    PhysicsWorld w(*layers);
    ColliderId ground = w.create(staticBox({0, -0.5f, 0}, {20, 1, 20}, 1));
    ColliderId crate = w.create(staticBox({3, 0.5f, 0}, {1, 1, 1}, 0));
    ColliderDef ball;
    ball.shape = ShapeDef::sphere(0.5f);
    ball.position = {-3, 1, 0};
    // The "Ignore Raycast" layer has no built-in effect on rays: the ball is hit below because the
    // mask includes its layer.
    ball.layer = 2;
    ColliderId sphere = w.create(ball);
    ColliderDef pill;
    pill.shape = ShapeDef::capsule(0.25f, 2.0f, CapsuleDirection::Z);
    pill.position = {0, 2, 6};
    ColliderId capsule = w.create(pill);
    // Bit n of a mask stands for layer n, so 1u << 1 selects "Ground".
    LayerMask all = kAllLayers, groundOnly = 1u << 1;
    const glm::vec3 down(0, -1, 0);

    // The crate's top is at y = 1, which is 4 m below the start, and it hides the ground
    // underneath.
    auto hit = w.raycast({3, 5, 0}, down, 10, all);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, crate);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);

    // Same ray with the crate masked out. The length of 7 must not scale the result: the hit still
    // lies on the ground's top at y = 0.
    hit = w.raycast({3, 5, 0}, down * 7.0f, 10, groundOnly);   // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ground);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-5f);

    EXPECT_FALSE(w.raycast({3, 5, 0}, down, 3.9f, all)) << "too short";
    // The ray leaves through the bottom face, and leaving a shape does not count as a hit.
    EXPECT_FALSE(w.raycast({0, -0.5f, 0}, down, 10, all)) << "starts inside the ground";

    // 0.2 m off the ball's axis, so the surface is sqrt(0.5² - 0.2²) = 0.458 above the centre, at
    // y = 1.458.
    hit = w.raycast({-3.2f, 5, 0}, down, 10, all);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, sphere);
    EXPECT_NEAR(hit->point.y, 1.0f + std::sqrt(0.25f - 0.04f), 1e-4f);

    // The capsule's core runs from z = 5.25 to 6.75, so the ray passes 0.15 beyond its end and 0.1
    // beside it. That leaves sqrt(0.03) = 0.173 of the radius, at y = 2.173.
    hit = w.raycast({0.1f, 5, 6.9f}, down, 10, all);   // over the capsule's round end
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, capsule);
    EXPECT_NEAR(hit->point.y, 2.0f + std::sqrt(0.0625f - 0.01f - 0.0225f), 1e-4f);

    hit = w.raycast({-10, 1, 0}, {1, 0, 0}, 20, all);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, sphere);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
}

TEST(Physics, QueriesSeeABodyMovedSinceTheLastStep) {
    PhysicsWorld w;
    ColliderId ground = w.create(staticBox({0, -0.5f, 0}, {20, 1, 20}));
    ColliderId unit = w.create(dynamicShape(ShapeDef::capsule(0.3f, 1.8f, CapsuleDirection::Y, {0, 0.9f, 0}), {0, 0, 0}));
    ColliderId crate = w.create(staticBox({0, 0.5f, 5}, {1, 1, 1}));
    steps(w, 5);
    std::vector<ColliderId> found;
    // No step follows before the queries below, so they have to pick up both new poses themselves,
    // for the dynamic capsule as well as for the static crate.
    w.setPose(unit, {8, 0, 0}, kNoTurn);
    w.setPose(crate, {-8, 0.5f, 0}, kNoTurn);
    w.overlapSphere({8, 1, 0}, 0.1f, kAllLayers, found);
    EXPECT_EQ(found, std::vector<ColliderId>{unit});
    // The capsule's old place. The probe's lowest point is at y = 0.5, clear of the ground, so a
    // stale entry for the capsule is all it could find.
    w.overlapSphere({0, 1, 0}, 0.5f, kAllLayers, found);
    EXPECT_TRUE(found.empty());
    auto hit = w.raycast({-8, 5, 0}, {0, -1, 0}, 10, kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, crate);

    // And after a step the query sees where the simulation put it.
    w.setVelocity(unit, {50, 0, 0});
    w.step();
    w.overlapSphere({9, 1, 0}, 0.1f, kAllLayers, found);
    EXPECT_EQ(found, std::vector<ColliderId>{unit});
    (void)ground;
}

TEST(Physics, TriggersReportBeginAndEndIncludingRemovalAndDisabling) {
    PhysicsWorld w;
    ColliderDef zone = staticBox({0, 1, 0}, {2, 2, 2});
    zone.isTrigger = true;
    ColliderId trigger = w.create(zone);
    ColliderDef d = dynamicShape(ShapeDef::sphere(0.25f), {-3, 1, 0});
    d.useGravity = false;
    ColliderId ball = w.create(d);
    // Reaches from z = 0.55 to 1.05, so it is in the zone from the start. The ball later passes at
    // z = 0, and the centres stay at least 0.8 apart, more than the two radii of 0.25, so the two
    // never touch.
    ColliderId other = w.create([&] { auto o = d; o.position = {0, 1, 0.8f}; return o; }());
    // Events name their pair with the smaller id first. Sorting here lets has() take its two ids
    // in either order.
    auto pair = [](ColliderId x, ColliderId y) { return x < y ? std::pair(x, y) : std::pair(y, x); };
    auto has = [&](const std::vector<TriggerEvent>& ev, ColliderId x, ColliderId y) {
        return std::any_of(ev.begin(), ev.end(), [&](const TriggerEvent& e) { return std::pair(e.a, e.b) == pair(x, y); });
    };

    w.step();
    EXPECT_TRUE(has(w.triggerBegins(), trigger, other));
    EXPECT_FALSE(has(w.triggerBegins(), trigger, ball));
    w.step();
    EXPECT_TRUE(w.triggerBegins().empty()) << "a begin is reported once";

    // Touches the zone's face (x = -1) after 0.35 s (step 17) and leaves it after 0.85 s (step 42);
    // the events follow a step later, from the detection at the start of the step.
    w.setVelocity(ball, {5, 0, 0});
    // -1 means not seen. A repeated event would overwrite the step number, so the checks below
    // apply to the last report.
    int beganAt = -1, endedAt = -1;
    for (int i = 0; i < 60; ++i) {
        w.step();
        if (has(w.triggerBegins(), trigger, ball)) beganAt = i;
        if (has(w.triggerEnds(), trigger, ball)) endedAt = i;
        EXPECT_TRUE(w.contactBegins().empty()) << "triggers do not collide";
    }
    EXPECT_NEAR(beganAt, 18, 1);
    EXPECT_NEAR(endedAt, 44, 1);
    // 60 steps at 0.1 m each take the ball from x = -3 to 3 when nothing slows it down.
    EXPECT_GT(w.position(ball).x, 2.5f) << "passed through";

    w.setEnabled(other, false);
    // setEnabled() leaves the event lists alone: they change only when the next step runs.
    EXPECT_TRUE(w.triggerEnds().empty()) << "ends are reported with the next step";
    w.step();
    EXPECT_TRUE(has(w.triggerEnds(), trigger, other));
    w.setEnabled(other, true);
    w.step();
    EXPECT_TRUE(has(w.triggerBegins(), trigger, other)) << "enabled again inside the zone";
    // The end event still carries the destroyed collider's id, although valid() already denies it.
    w.destroy(other);
    EXPECT_FALSE(w.valid(other));
    w.step();
    EXPECT_TRUE(has(w.triggerEnds(), trigger, other));
    w.step();
    EXPECT_TRUE(w.triggerEnds().empty());
}

TEST(Physics, ContactBeginReportsTheOtherColliderPointNormalAndImpactVelocity) {
    PhysicsWorld w;
    ColliderId ground = w.create(staticBox({0, -0.5f, 0}, {20, 1, 20}));
    ColliderId box = w.create(dynamicShape(ShapeDef::box({1, 1, 1}), {0, 3, 0}));
    std::vector<ContactEvent> seen;
    // The box falls 2.5 m in about 0.71 s, or 36 steps. The remaining steps let it rest, and a
    // contact reported again in that time would show in the count.
    for (int i = 0; i < 100; ++i) {
        w.step();
        seen.insert(seen.end(), w.contactBegins().begin(), w.contactBegins().end());
    }
    // ASSERT rather than EXPECT, because seen[0] is read next and must exist.
    ASSERT_EQ(seen.size(), 1u) << "resting on the ground is one contact, not one per step";
    const ContactEvent& c = seen[0];
    ASSERT_EQ(c.a, ground);   // created first
    EXPECT_EQ(c.b, box);
    EXPECT_NEAR(c.normal.y, -1.0f, 1e-3f);   // from the box towards the ground
    EXPECT_NEAR(c.point.y, 0.0f, 0.15f);   // the box sinks in a little at 7 m/s
    // Fell 2.5 m: about 7 m/s, the ground's velocity minus the box's is upwards.
    EXPECT_NEAR(c.relativeVelocity.y, 7.0f, 0.3f);
    EXPECT_NEAR(w.position(box).y, 0.5f, 0.05f);
}

namespace {

// Plays one fixed script in a new world and returns the hash of its final state. It takes no
// input, so two calls can differ only if the simulation itself does not repeat.
std::uint64_t scriptedRun() {
    PhysicsWorld w;
    w.create(staticBox({0, -0.5f, 0}, {40, 1, 40}));
    std::vector<ColliderId> units;
    // Neighbours are about 0.4 m apart sideways, less than the diameter of 0.6, so the capsules
    // overlap at the start and the solver has many contacts to work through.
    for (int i = 0; i < 12; ++i) {
        ColliderDef d = dynamicShape(ShapeDef::capsule(0.3f, 1.8f, CapsuleDirection::Y, {0, 0.9f, 0}),
                                     {0.37f * i, 0.5f + 0.4f * i, 0.11f * (i % 3)});
        // Odd units cannot turn, so the run mixes free and locked bodies.
        if (i % 2) d.freezeRotation = glm::bvec3(true);
        units.push_back(w.create(d));
    }
    std::vector<ColliderId> found;
    for (int s = 0; s < 200; ++s) {
        // Each unit gets a new speed every seventh step, shifted by its index: unit 5 at steps 2,
        // 9, 16 and so on. Along x it is -2, 0 or 2 m/s by i % 3, the vertical speed is kept and z
        // is set to 0.
        for (std::size_t i = 0; i < units.size(); ++i)
            if ((s + i) % 7 == 0) w.setVelocity(units[i], {float(int(i % 3) - 1) * 2.0f, w.velocity(units[i]).y, 0});
        // Unit 0 is even, so its rotation is free and the impulse can take effect.
        if (s == 50) w.addRelativeTorque(units[0], {0, 5, 3}, ForceMode::Impulse);
        // The result is not used. The query is one more call in the sequence that has to repeat
        // exactly.
        w.overlapSphere({1, 1, 0}, 1.0f, kAllLayers, found);
        w.step();
    }
    return w.stateHash();
}

}  // namespace

TEST(Physics, IdenticalRunsGiveBitIdenticalWorlds) {
    std::uint64_t first = scriptedRun();
    EXPECT_EQ(scriptedRun(), first);
    // Neither world is stepped: the start positions alone, 0.1 mm apart, must change the hash.
    PhysicsWorld a, b;
    a.create(dynamicShape(ShapeDef::sphere(0.5f), {0, 1, 0}));
    b.create(dynamicShape(ShapeDef::sphere(0.5f), {0, 1.0001f, 0}));
    EXPECT_NE(a.stateHash(), b.stateHash()) << "the hash sees small differences";
}

TEST(Physics, StaleHandlesReadAsEmptyAndAreIgnored) {
    PhysicsWorld w;
    ColliderId a = w.create(dynamicShape(ShapeDef::sphere(0.5f), {0, 0, 0}));
    w.destroy(a);
    ColliderId b = w.create(dynamicShape(ShapeDef::sphere(0.5f), {1, 0, 0}));
    EXPECT_EQ(a.slot, b.slot) << "the slot is reused";
    EXPECT_FALSE(w.valid(a));
    // Both ids have the same slot, so the order comes from the serial: the older collider is the
    // smaller one. Event pairs and the creation order of results build on this.
    EXPECT_TRUE(a < b);
    // Both calls use the stale id. If only the slot were checked, they would push or remove the
    // new collider b.
    w.setVelocity(a, {9, 9, 9});
    w.destroy(a);
    EXPECT_EQ(w.velocity(b), glm::vec3(0.0f));
    EXPECT_EQ(w.size(), 1u);
}

TEST(PhysicsLayers, ContentFileNamesTheGamesLayers) {
    // Has to exist before load(), since it collects what is logged during its lifetime.
    log::Capture cap;
    auto layers = PhysicsLayers::load(std::string(BB_CONTENT_DIR) + "/physics.json");
    ASSERT_TRUE(layers) << (cap.errors().empty() ? "" : cap.errors()[0]);
    for (const char* n : {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI", "Player", "Enemy",
                          "DestroyableObject", "Environment", "Girl", "Coin"})
        EXPECT_GE(layers->layer(n), 0) << n;
    EXPECT_EQ(layers->layer("Default"), 0);
    EXPECT_EQ(layers->layer("Ignore Raycast"), 2);
    // Asking for an unknown name is allowed and logs no error, as the empty error list checked
    // below confirms. mask() does complain about one.
    EXPECT_EQ(layers->layer("Nope"), -1);
    EXPECT_EQ(layers->mask({"Enemy", "DestroyableObject"}),
              (1u << layers->layer("Enemy")) | (1u << layers->layer("DestroyableObject")));
    EXPECT_TRUE(cap.errors().empty());
    // The scene's layer names are the physics file's, so scene files may use every one.
    PhysicsSystem::get();
    // Compares all the slots, including those the file leaves without a name.
    for (int i = 0; i < kLayerCount; ++i) EXPECT_EQ(Layers::layerToName(i), layers->name(i)) << i;
    // Comes after the check for an empty error list, because this call logs on purpose.
    layers->mask({"Enemies"});
    EXPECT_TRUE(cap.contains("no layer named \"Enemies\""));
}

TEST(PhysicsLayers, BadContentIsRejectedWithFileJsonPathAndProblem) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is file, JSON path and problem. The path is "/" for the document as a whole,
    // and list indices count from 0: the second "Enemy" is the third entry, hence /layers/2. The
    // long list holds "Default" and 32 empty names, and it is rejected for its length, not for the
    // repeated empty names.
    const Case cases[] = {
        {"{", "bad.json: /: not valid JSON"},
        {"[]", "bad.json: /: expected an object"},
        {R"({"version": 1})", "bad.json: /layers: missing"},
        {R"({"layers": ["Default"]})", "bad.json: /version: missing"},
        {R"({"version": 1, "layers": "Default"})", "bad.json: /layers: expected a list, got \"Default\""},
        {R"({"version": 1, "layers": ["Default", 7]})", "bad.json: /layers/1: expected a text, got 7"},
        {R"({"version": 1, "layers": ["Default", "Enemy", "Enemy"]})", "bad.json: /layers/2: duplicate layer name \"Enemy\""},
        {R"({"version": 1, "layers": ["Player"]})", "bad.json: /layers/0: layer 0 must be \"Default\""},
        {R"({"version": 1, "layers": ["Default","","","","","","","","","","","","","","","","","","","","","","","","","","","","","","","",""]})",
         "bad.json: /layers: at most 32 layers, found 33"},
        {R"({"version": 1, "layers": ["Default"], "gravity": [0, -9.81]})", "bad.json: /gravity: expected a list of 3 numbers, got [0,-9.81]"},
        {R"({"version": 1, "layers": ["Default"], "ignoreCollisions": [["Default", "Ghost"]]})",
         "bad.json: /ignoreCollisions/0/1: no layer named \"Ghost\""},
        {R"({"version": 1, "layers": ["Default"], "ignoreCollisions": [["Default"]]})",
         "bad.json: /ignoreCollisions/0: expected a pair of layer names"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged by an earlier one cannot satisfy the
        // check.
        log::Capture cap;
        EXPECT_FALSE(PhysicsLayers::parse(c.text, "bad.json")) << c.text;
        EXPECT_TRUE(cap.contains(c.message)) << c.text << "\n  got: " << (cap.errors().empty() ? "" : cap.errors()[0]);
    }
    log::Capture cap;
    EXPECT_FALSE(PhysicsLayers::load("/nonexistent/physics.json"));
    EXPECT_TRUE(cap.contains("/nonexistent/physics.json: cannot be read"));
}
