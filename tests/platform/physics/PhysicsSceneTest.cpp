// Physics through scene objects: rigid bodies and colliders loaded from scene JSON, stepped
// by the engine, transforms synced both ways, hooks delivered to both objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "scene/Engine.h"
#include "physics/Physics.h"
#include "physics/PhysicsSystem.h"
#include "physics/Rigidbody.h"
#include "data/SceneLoader.h"
#include "physics/SphereCollider.h"

using namespace bb;

namespace {

// Loads a small street into an Engine, steps it and checks what bodies, colliders, triggers and
// queries did. The PhysicsEar components append to this one list, so the order of hooks across
// objects is checked as well. SetUp empties it, and tests clear it again where earlier hooks would
// get in the way. The hero starts above the ground, so many tests first step until it has landed,
// then set the speed of its Walker and step on.
std::vector<std::string> heard;

/// Writes every physics hook it receives as "<own name> <hook> <other name>".
class PhysicsEar : public Component {
public:
    void onContactBegin(const Contact& c) override {
        heard.push_back(gameObject().name + " contact " + c.gameObject->name);
        // Overwritten by each contact, so a test reads the values of the latest one.
        lastNormal = c.normal;
        lastRelativeVelocity = c.relativeVelocity;
    }
    void onTriggerBegin(Collider& other) override { heard.push_back(gameObject().name + " enter " + other.gameObject().name); }
    void onTriggerEnd(Collider& other) override { heard.push_back(gameObject().name + " exit " + other.gameObject().name); }
    glm::vec3 lastNormal{0.0f}, lastRelativeVelocity{0.0f};
};
BB_COMPONENT(PhysicsEar, "PhysicsEar");

/// Asks for a velocity every physics tick, as the movement code does.
class Walker : public Component {
public:
    glm::vec3 speed{0.0f};
    void onPhysicsTick() override {
        auto* rb = gameObject().getComponent<Rigidbody>();
        // The vertical speed is taken over from the body, so falling goes on while x and z are set
        // anew each tick. The object needs a Rigidbody next to this component.
        glm::vec3 v = rb->velocity();
        rb->setVelocity({speed.x, v.y, speed.z});
    }
    void reflect(Reflector& r) override { r.field("speed", speed); }
};
BB_COMPONENT(Walker, "Walker");

// The ground is 1 thick around y -0.5, so its top is at y 0. The capsule is 1.8 high around 0.9,
// which puts its feet at the hero's origin: a standing hero has y 0. The zone reaches from x 4 to
// 6 and has no Rigidbody.
const char* kStreet = R"({"version": 1, "objects": [
  {"name": "Ground", "layer": "Environment", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [40, 1, 6]}]},
  {"name": "Hero", "tag": "Player", "layer": "Player", "position": [0, 0.5, 0],
   "components": [
     {"type": "Rigidbody", "mass": 70, "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true},
     {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "friction": 0},
     {"type": "Walker"},
     {"type": "PhysicsEar"}]},
  {"name": "Zone", "position": [5, 1, 0],
   "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "PhysicsEar"}]}
]})";

// The objects belong to the engine's scene and the pointers only refer to them, so hero must not
// be used once it has been destroyed and the frame has ended.
struct PhysicsScene : ::testing::Test {
    Engine engine;
    GameObject* ground = nullptr;
    GameObject* hero = nullptr;
    GameObject* zone = nullptr;
    void SetUp() override {
        heard.clear();
        std::vector<std::string> errors;
        // A failed ASSERT in SetUp keeps the test body from running, so the pointers below are not
        // used on a street that did not load.
        ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), nlohmann::json::parse(kStreet), "street", &errors))
            << (errors.empty() ? "" : errors[0]);
        ground = engine.scene().find("Ground");
        hero = engine.scene().find("Hero");
        zone = engine.scene().find("Zone");
    }
    // A frame lasts 0.02 s, so 50 steps are one second.
    void steps(int n) { engine.runFrames(n, 0.02); }
    bool heroGrounded() {
        // The movement code's ground probe: a capsule from the collider's centre down to
        // just above its feet.
        auto* capsule = hero->getComponent<CapsuleCollider>();
        glm::vec3 p = hero->transform().position();
        // The lower end of the capsule is centred 0.3 - 0.1 = 0.2 above the feet, and with a
        // radius of 0.3 it reaches 0.1 below them. That touches the ground under a standing hero
        // but not from 0.5 up. The mask keeps the hero's own collider out of the result.
        return Physics::checkCapsule(p + capsule->center, p + glm::vec3(0, capsule->radius - 0.1f, 0),
                                     capsule->radius, Physics::mask({"Environment"}));
    }
};

}  // namespace

TEST_F(PhysicsScene, BodiesFallOntoStaticCollidersAndMoveTheirTransforms) {
    EXPECT_FALSE(heroGrounded());
    steps(40);
    EXPECT_NEAR(hero->transform().position().y, 0.0f, 0.03f);
    EXPECT_TRUE(heroGrounded());
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_EQ(glm::dot(hero->transform().rotation(), glm::quat(1, 0, 0, 0)), 1.0f) << "rotation frozen";
    EXPECT_EQ(ground->transform().position(), glm::vec3(0, -0.5f, 0));
    Bounds b = hero->getComponent<CapsuleCollider>()->bounds();
    EXPECT_NEAR(b.center.y, 0.9f, 0.03f);
    // Extents are half sizes: half of the height 1.8, and the radius across.
    EXPECT_NEAR(b.extents.y, 0.9f, 1e-5f);
    EXPECT_NEAR(b.extents.x, 0.3f, 1e-5f);

    hero->getComponent<Walker>()->speed = {3, 0, 0};
    steps(50);
    // 3 m/s for 50 × 0.02 s.
    EXPECT_NEAR(hero->transform().position().x, 3.0f, 0.1f);
    EXPECT_NEAR(hero->getComponent<Rigidbody>()->velocity().x, 3.0f, 1e-4f) << "a frictionless unit keeps its speed";
    // Walker asks for 3 again at each tick, so the loss is only seen because friction acts in the
    // step that follows the tick.
    hero->getComponent<CapsuleCollider>()->friction = 0.6f;
    steps(5);
    EXPECT_LT(hero->getComponent<Rigidbody>()->velocity().x, 2.95f) << "friction with the ground slows it";
}

TEST_F(PhysicsScene, TriggerHooksReachBothObjectsOnEnterLeaveAndDeactivation) {
    steps(30);
    hero->getComponent<Walker>()->speed = {5, 0, 0};
    // Drops what was heard while landing, so the list below holds the walk alone.
    heard.clear();
    steps(80);   // walks through the zone (x 4..6) to x = 8
    EXPECT_EQ(heard, (std::vector<std::string>{"Hero enter Zone", "Zone enter Hero", "Hero exit Zone", "Zone exit Hero"}));
    EXPECT_GT(hero->transform().position().x, 7.5f) << "a trigger does not stop anyone";

    heard.clear();
    hero->getComponent<Walker>()->speed = {0, 0, 0};
    hero->transform().setPosition({5, 0, 0});   // teleported into the zone by game code
    steps(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Hero enter Zone", "Zone enter Hero"}));
    heard.clear();
    hero->setActive(false);
    steps(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Zone exit Hero"})) << "the inactive hero hears nothing";

    heard.clear();
    hero->setActive(true);
    steps(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Hero enter Zone", "Zone enter Hero", "Hero contact Ground"}))
        << "back in the world, it touches everything anew";
    heard.clear();
    engine.scene().destroy(hero);
    steps(1);   // destroyed at the end of the frame; the zone hears of it then
    EXPECT_EQ(heard, (std::vector<std::string>{"Zone exit Hero"}));
    // Two more steps must not bring the exit a second time.
    steps(2);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(PhysicsScene, ContactBeginReachesBothObjectsWithNormalsTowardsEach) {
    // The street gives the ground no ear; with this one both sides of the contact are heard.
    ground->addComponent<PhysicsEar>();
    steps(40);
    EXPECT_EQ(heard, (std::vector<std::string>{"Ground contact Hero", "Hero contact Ground"}));
    // The normal points towards the object that receives it: up for the hero, down for the ground.
    EXPECT_NEAR(hero->getComponent<PhysicsEar>()->lastNormal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(ground->getComponent<PhysicsEar>()->lastNormal.y, -1.0f, 1e-3f);
    // This has to be the speed from before the impact was resolved, since afterwards the hero
    // stands still.
    EXPECT_LT(hero->getComponent<PhysicsEar>()->lastRelativeVelocity.y, -2.0f) << "it was falling";
}

TEST_F(PhysicsScene, QueriesSeeTransformsMovedThisFrame) {
    steps(30);
    std::vector<Collider*> found = Physics::overlapSphere({20, 1, 0}, 0.5f, Physics::mask({"Player"}));
    EXPECT_TRUE(found.empty());
    hero->transform().setPosition({20, 0, 0});
    // No step lies between the move and this query, so the new position must reach the physics
    // world by the query itself.
    found = Physics::overlapSphere({20, 1, 0}, 0.5f, Physics::mask({"Player"}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->gameObject(), hero);

    // A static collider moved by game code, and a ray down on it.
    zone->transform().setPosition({-10, 3, 0});
    // The zone is 2 high around y 3, so the ray meets its top at y 4. A ray without a mask
    // therefore hits triggers too.
    auto hit = Physics::raycast({-10, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject(), zone);
    EXPECT_NEAR(hit->point.y, 4.0f, 1e-4f);
    // The ground spans x -20 to 20, so this ray still meets it, 10 units down at y 0. That hit is
    // what makes it valid to read through the result.
    EXPECT_FALSE(Physics::raycast({-10, 10, 0}, {0, -1, 0}, 20, Physics::mask({"Environment"}))->gameObject() == zone);

    // The step starts from the teleported pose.
    steps(1);
    EXPECT_NEAR(hero->transform().position().x, 20.0f, 1e-3f);
}

TEST_F(PhysicsScene, FieldChangesTakeEffectAtTheNextStep) {
    steps(30);
    auto* rb = hero->getComponent<Rigidbody>();
    rb->isKinematic = true;
    hero->transform().setPosition({0, 5, 0});
    steps(20);
    EXPECT_EQ(hero->transform().position(), glm::vec3(0, 5, 0)) << "kinematic: no gravity";
    rb->isKinematic = false;
    steps(5);
    EXPECT_LT(hero->transform().position().y, 5.0f);

    // A collider made a trigger (a projectile does it at start) lets bodies through.
    ground->getComponent<BoxCollider>()->isTrigger = true;
    // The underside of the ground is at y -1, so falling below that means the hero went right
    // through.
    steps(60);
    EXPECT_LT(hero->transform().position().y, -1.0f);
}

TEST_F(PhysicsScene, CollidersOnChildrenOfABodyFollowItAndReportTheirOwnHooks) {
    // Reach gets no Rigidbody of its own, so its collider belongs to the body of its parent, the
    // hero. It still has its own ear and hears for itself.
    GameObject* reach = engine.scene().createObject("Reach", hero);
    reach->transform().localPosition = {0.8f, 1, 0};
    reach->addComponent<SphereCollider>()->isTrigger = true;
    reach->getComponent<SphereCollider>()->radius = 0.3f;
    reach->addComponent<PhysicsEar>();
    GameObject* crate = engine.scene().createObject("Crate");
    crate->transform().setPosition({3, 0.5f, 0});
    crate->layer = Physics::nameToLayer("Environment");
    crate->addComponent<BoxCollider>();
    EXPECT_EQ(reach->getComponent<SphereCollider>()->attachedRigidbody(), hero->getComponent<Rigidbody>());
    steps(30);
    heard.clear();
    hero->getComponent<Walker>()->speed = {2, 0, 0};
    steps(60);   // the reach sphere meets the crate's face (x 2.5) when the hero is at 1.4
    EXPECT_EQ(heard, (std::vector<std::string>{"Reach enter Crate", "Hero contact Crate"}));
    // The crate's face at x 2.5 less the capsule's radius 0.3 gives 2.2; an unhindered walk would
    // reach 2 × 60 × 0.02 = 2.4.
    EXPECT_NEAR(hero->transform().position().x, 2.2f, 0.02f) << "the hero's capsule stops at the crate";
    // The hero's 2.2 plus the child's local offset of 0.8.
    EXPECT_NEAR(reach->transform().position().x, 3.0f, 0.02f);
    // The sphere touches the crate as well, which is on the Environment layer; the mask leaves
    // only the child to be found.
    std::vector<Collider*> found = Physics::overlapSphere(reach->transform().position(), 0.05f, Physics::mask({"Default"}));
    ASSERT_EQ(found.size(), 1u) << "the child's collider is where the child is ";
    EXPECT_EQ(&found[0]->gameObject(), reach);
}

TEST_F(PhysicsScene, RelativeForcesPushAlongTheBodysOwnAxes) {
    // A chunk turned half round: its local -z is world +z.
    GameObject* chunk = engine.scene().createObject("Chunk");
    chunk->transform().setPosition({0, 10, 0});
    chunk->transform().setRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    auto* rb = chunk->addComponent<Rigidbody>();
    rb->mass = 2;
    // Without gravity, and with nothing near at y 10, the speed comes from the pushes below alone.
    rb->useGravity = false;
    chunk->addComponent<SphereCollider>()->radius = 0.2f;
    rb->addRelativeForce({0, 0, -100});   // for one step: 100 N / 2 kg × 0.02 s = 1 m/s
    rb->addRelativeTorque({0, 0, 5});
    steps(1);
    EXPECT_NEAR(rb->velocity().z, 1.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    // Which way it spins about world z depends on the half turn, so only the amount is checked.
    EXPECT_GT(std::abs(rb->angularVelocity().z), 0.0f);
    steps(50);
    // The force lasted one step; after it the chunk drifts at 1 m/s for 51 steps of 0.02 s in all,
    // which is 1.02.
    EXPECT_NEAR(chunk->transform().position().z, 1.0f + 0.02f, 0.01f);
}

TEST(PhysicsSceneRuns, SameSceneAndInputsGiveTheSameHash) {
    // Each call builds its own Engine, and the hash is taken while that engine is still alive.
    auto run = [] {
        Engine engine;
        std::vector<std::string> errors;
        SceneLoader::loadJson(engine.scene(), nlohmann::json::parse(kStreet), "street", &errors);
        for (int i = 0; i < 6; ++i) {
            GameObject* box = engine.scene().createObject("Box" + std::to_string(i));
            // The boxes are 0.6 wide and start 1.1 apart in height, so they do not touch at first.
            // The shifts of 0.3 and 0.05 are smaller than a box, so they can land on one another
            // off centre.
            box->transform().setPosition({0.3f * i, 2.0f + 1.1f * i, 0.05f * i});
            box->addComponent<Rigidbody>();
            box->addComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
        }
        engine.scene().find("Hero")->getComponent<Walker>()->speed = {1.5f, 0, 0.2f};
        engine.runFrames(150, 1.0 / 60.0);
        return Physics::stateHash();
    };
    // Both runs share one process, so state left behind by the first would show as a different
    // hash in the second.
    std::uint64_t first = run();
    EXPECT_EQ(run(), first);
}
