// The fighter's movement on a street: walking and running speeds, the speed upgrade, turning,
// jumping, landing, air steering, walls, and the states in which input is dropped. Driven
// through the input manager's events on the virtual clock, one physics step per frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/InputManager.h"
#include "base/Picks.h"
#include "actors/PlayerMovement.h"
#include "actors/UnitState.h"
#include "economy/FighterSelection.h"
#include "fight/GameManager.h"
#include "scene/Engine.h"
#include "physics/BoxCollider.h"
#include "log/Log.h"
#include "physics/Physics.h"
#include "store/Prefs.h"
#include "physics/Rigidbody.h"
#include "data/SceneLoader.h"

using namespace bb;

namespace {

// Walks, runs and jumps one hero over a small street built from JSON and compares its position,
// velocity and state with worked-out numbers. A test usually calls load, feeds stick and button
// events, and lets steps advance the engine so that the movement component turns the stored input
// into rigidbody velocity. Events only record a wish or change the state; the motion shows after
// the next steps. Saved preferences must be in place before load, because the walking speed comes
// from them. On this street, stick right moves the hero towards world -x and stick up towards
// world -z.
const char* kStreet = R"({"version": 1, "objects": [
  {"name": "Ground", "layer": "Environment", "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [80, 1, 8]}]},
  {"name": "Hero", "tag": "Player", "layer": "Player",
   "components": [
     {"type": "Rigidbody", "mass": 70, "freezeRotationX": true, "freezeRotationY": true, "freezeRotationZ": true},
     {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.3, "height": 1.8, "friction": 0},
     {"type": "UnitState"},
     {"type": "PlayerMovement", "CollisionLayer": ["Environment"]}],
   "children": [{"name": "Model", "components": [{"type": "UnitAnimator"}]}]}
]})";

struct PlayerMovementTest : ::testing::Test {
    Engine engine;
    GameObject* hero = nullptr;
    PlayerMovement* move = nullptr;
    UnitState* state = nullptr;
    Rigidbody* rb = nullptr;

    // The preferences are written here but the scene is not loaded, so a test can still change
    // them first or build a scene of its own.
    void SetUp() override {
        Picks::fighter = 2;
        Prefs::setFloat("Playerspeedlevel2", 3);
    }
    void load() {
        std::vector<std::string> errors;
        ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), nlohmann::json::parse(kStreet), "street", &errors))
            << (errors.empty() ? "" : errors[0]);
        hero = engine.scene().find("Hero");
        move = hero->getComponent<PlayerMovement>();
        state = hero->getComponent<UnitState>();
        rb = hero->getComponent<Rigidbody>();
        // The ground box is 1 high and centred at -0.5, so its top is at y 0; the capsule, 1.8
        // high and centred at 0.9, ends there too. The height checks therefore expect 0.
        steps(5);  // settle on the ground
    }
    void TearDown() override {
        // Preferences are reached through static calls and would outlast the fixture, so the key
        // is taken out again.
        Prefs::deleteKey("Playerspeedlevel2");
    }

    void steps(int n) { engine.runFrames(n, 0.02); }
    // One event is enough to hold the stick: the input stays in force until another event is
    // accepted.
    void stick(float x, float y) { InputManager::DirectionEvent({x, y}, false); }
    void press(const std::string& action) {
        InputManager::onInputEvent(action, BUTTONSTATE::PRESS);
    }
    glm::vec3 pos() const { return hero->transform().position(); }
    /// Metres per second over `seconds` with the stick held.
    glm::vec3 speedOver(float seconds) {
        const glm::vec3 from = pos();
        // The added half rounds to the nearest step, so 0.5 / 0.02 gives 25 even if the float
        // division lands just below it.
        steps(static_cast<int>(seconds / 0.02f + 0.5f));
        return (pos() - from) / seconds;
    }
};

}  // namespace

TEST_F(PlayerMovementTest, WalksAndRunsAlongTheAxisAndInDepthAtTheUpgradedSpeed) {
    struct Case {
        const char* name;
        bool speedKey;
        bool run;
        glm::vec2 input;
        glm::vec3 velocity;  // x and z, m/s
    };
    // Walking takes its 3 m/s from the saved key and running is 6 m/s with or without it, so the
    // run speed is not derived from walkSpeed. Depth speed is 1.5 m/s in both gaits.
    const Case cases[] = {
        {"walk right", true, false, {1, 0}, {-3, 0, 0}},
        {"walk left", true, false, {-1, 0}, {3, 0, 0}},
        {"walk up", true, false, {0, 1}, {0, 0, -1.5f}},
        {"run right", true, true, {1, 0}, {-6, 0, 0}},
        {"run up", true, true, {0, 1}, {0, 0, -1.5f}},
        {"no speed key: walking stands still", false, false, {1, 0}, {0, 0, 0}},
        {"no speed key: running still runs", false, true, {1, 0}, {-6, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This has to come before load; afterwards the hero already has its speed.
        if (!c.speedKey) Prefs::deleteKey("Playerspeedlevel2");
        load();
        EXPECT_EQ(move->walkSpeed, c.speedKey ? 3.0f : 0.0f);
        if (c.run) press("Run");
        stick(c.input.x, c.input.y);
        // Two steps let the velocity build up first, so the average below is not pulled down by
        // the start.
        steps(2);
        const glm::vec3 v = speedOver(0.5f);
        EXPECT_NEAR(v.x, c.velocity.x, 0.05f);
        EXPECT_NEAR(v.z, c.velocity.z, 0.05f);
        EXPECT_NEAR(pos().y, 0.0f, 0.03f) << "stays on the ground";
        // Walking has no state of its own here: the hero moves while still IDLE, and only the Run
        // press changes the state.
        EXPECT_EQ(state->currentState, c.run ? UNITSTATE::RUN : UNITSTATE::IDLE);

        stick(0, 0);
        steps(1);
        EXPECT_EQ(state->currentState, UNITSTATE::IDLE) << "leaving the stick ends a run";
        EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-3f);
        // Without this the next load would add a second Hero, and find could return the old one.
        engine.scene().clearAll();
        // Puts back the key that a case without it has deleted, since SetUp does not run again
        // between the rows.
        Prefs::setFloat("Playerspeedlevel2", 3);
    }
}

TEST_F(PlayerMovementTest, MissingPartsAreNamedAtBegin) {
    // The capture must exist before the first step, because that is when the component looks for
    // its parts and logs the missing ones.
    log::Capture cap;
    GameObject* bare = engine.scene().createObject("Bare");
    bare->addComponent<PlayerMovement>();
    steps(1);
    for (const char* line : {"No animator found inside Bare", "No Rigidbody component found on Bare",
                             "No UnitState component found on Bare", "No Capsule Collider found on Bare"})
        EXPECT_TRUE(cap.contains(line)) << line;
    InputManager::DirectionEvent({1, 0}, false);
    InputManager::onInputEvent("Jump", BUTTONSTATE::PRESS);
    steps(2);  // and it carries on
}

TEST_F(PlayerMovementTest, FacingFollowsTheStickOneEventLateAndTurnsAtItsRate) {
    load();
    // The hero starts out facing +z and Left looks along -z, so the turn below is a full half
    // turn.
    ASSERT_GT(hero->transform().forward().z, 0.99f);
    stick(-1, 0);
    // An event turns the hero by the input stored before it and then stores its own. This one
    // finds zero stored, so the direction keeps its initial value 0; the second event finds (-1,
    // 0) and turns Left.
    EXPECT_EQ(static_cast<int>(move->getCurrentDirection()), 0) << "the first event after the centre does not turn";
    stick(-1, 0);
    EXPECT_EQ(move->getCurrentDirection(), DIRECTION::Left);
    steps(5);  // 0.1 s at 15 rad/s: 1.5 of the half turn's 3.14 radians
    EXPECT_NEAR(glm::dot(hero->transform().forward(), glm::vec3(0, 0, 1)), std::cos(1.5f), 0.02f);
    // Eleven steps make 0.22 s, or 3.3 rad at full rate, which is more than the 3.14 needed; the
    // hero has to stop at the target and not swing past it.
    steps(6);  // π / 15 = 0.21 s in all
    EXPECT_LT(hero->transform().forward().z, -0.999f) << "Left looks along -z";

    stick(0, 0);
    EXPECT_EQ(move->getCurrentDirection(), DIRECTION::Left) << "centring turns to the last input";
    stick(1, 0);
    EXPECT_EQ(move->getCurrentDirection(), DIRECTION::Left) << "the stored input was zero";
}

TEST_F(PlayerMovementTest, JumpWaitsForTheGuardLandsAndRecovers) {
    load();
    state->SetState(UNITSTATE::DEFEND);
    press("Jump");
    // The press only raises a flag, and a later physics step consumes it once the state allows a
    // jump. That is how the request outlives the guard.
    EXPECT_TRUE(move->JumpNextFixedUpdate);
    steps(10);
    EXPECT_NEAR(pos().y, 0.0f, 0.03f) << "no jump while guarding";
    state->SetState(UNITSTATE::IDLE);
    steps(1);
    EXPECT_EQ(state->currentState, UNITSTATE::JUMPING);
    EXPECT_TRUE(move->jumpInProgress);
    EXPECT_FALSE(move->JumpNextFixedUpdate);
    steps(5);
    EXPECT_GT(pos().y, 0.5f);
    press("Jump");
    EXPECT_FALSE(move->JumpNextFixedUpdate) << "a press in the air is ignored";

    stick(1, 0);  // held through the landing
    // Caps the waiting loops so that a landing that never comes fails the test. It is not reset:
    // the first loop stops at 200, the later one counts on to 400.
    int guard = 0;
    while (state->currentState != UNITSTATE::LAND && guard++ < 200) steps(1);
    ASSERT_EQ(state->currentState, UNITSTATE::LAND);
    EXPECT_FALSE(move->jumpInProgress);
    const float landedX = pos().x;
    steps(4);
    EXPECT_NEAR(pos().x, landedX, 1e-3f) << "no movement during the landing's recovery";
    steps(10);
    EXPECT_EQ(state->currentState, UNITSTATE::IDLE);
    EXPECT_LT(pos().x, landedX - 0.1f) << "walking again";

    // A press during LAND starts a new jump.
    stick(0, 0);
    // Jumps again as soon as the hero is idle and stops on the step that reports LAND, so the
    // press below falls inside the short recovery.
    while (state->currentState != UNITSTATE::LAND && guard++ < 400) {
        if (state->currentState == UNITSTATE::IDLE) press("Jump");
        steps(1);
    }
    ASSERT_EQ(state->currentState, UNITSTATE::LAND);
    press("Jump");
    steps(1);
    EXPECT_EQ(state->currentState, UNITSTATE::JUMPING);
}

TEST_F(PlayerMovementTest, AirSteeringAcceleratesAtNineUpToThree) {
    load();
    stick(1, 0);
    press("Jump");
    steps(1);  // the jump drops the horizontal speed
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    struct Case {
        int airSteps;
        float vx;
    };
    // The speeds build on each other: 5 steps of 0.02 s at 9 m/s² add 0.9, the next 5 reach 1.8,
    // and 10 more would give 3.6 but are held at 3. The sign is negative because stick right is
    // world -x.
    const Case cases[] = {{5, -0.9f}, {5, -1.8f}, {10, -3.0f}, {10, -3.0f}};
    for (const Case& c : cases) {
        steps(c.airSteps);
        // Walking on the ground also gives 3 m/s, so without this check the last rows could pass
        // after a landing.
        ASSERT_TRUE(move->jumpInProgress);
        EXPECT_NEAR(rb->velocity().x, c.vx, 1e-3f);
        EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f) << "no depth in the air by default";
    }
}

TEST_F(PlayerMovementTest, InputIsDroppedOutsideMovementStatesAndAfterDeath) {
    load();
    stick(0, 1);
    state->SetState(UNITSTATE::PUNCH);
    // The punch state rejects this event, so the stored input stays (0, 1) from the one sent while
    // idle.
    stick(1, 0);
    press("Run");
    EXPECT_EQ(move->inputDirection, glm::vec2(0, 1));
    EXPECT_EQ(state->currentState, UNITSTATE::PUNCH);
    state->SetState(UNITSTATE::IDLE);
    steps(2);
    EXPECT_NEAR(rb->velocity().z, -1.5f, 1e-3f) << "the last accepted input is used after the attack";
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-3f);

    hero->sendMessage("Death");
    EXPECT_TRUE(move->isDead);
    // The velocity is cleared by the message itself; no step has run since.
    EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
    stick(1, 0);
    press("Jump");
    steps(10);
    EXPECT_EQ(move->inputDirection, glm::vec2(0, 1));
    EXPECT_FALSE(move->JumpNextFixedUpdate);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-3f);
}

TEST_F(PlayerMovementTest, StopsAtWallsAndOnceTheLevelIsComplete) {
    struct Case {
        const char* name;
        bool wall;
        bool levelComplete;
        // The wall is 1 wide and centred at -2.5, so its near face is at -2. A capsule of radius
        // 0.3 would touch it at -1.7, which the 0.07 tolerance rules out: the hero has to stop
        // about 0.2 before contact.
        float stopsAt;  // x
    };
    const Case cases[] = {
        {"wall face at x = -2", true, false, -1.5f},
        {"level complete", false, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load();
        if (c.wall) {
            GameObject* wall = engine.scene().createObject("Wall");
            // Matches the CollisionLayer given to the hero's movement in the street data.
            wall->layer = Physics::nameToLayer("Environment");
            wall->transform().setPosition({-2.5f, 1.5f, 0});
            wall->addComponent<BoxCollider>()->size = {1, 3, 8};
        }
        if (c.levelComplete) engine.scene().createObject("Fight")->addComponent<GameManager>()->gameCompleted = true;
        stick(1, 0);
        // Two seconds of free walking at 3 m/s would cover about 6 m, well past both expected
        // stopping points.
        steps(100);
        EXPECT_NEAR(pos().x, c.stopsAt, 0.07f);
        EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-3f);
        EXPECT_EQ(state->currentState, UNITSTATE::IDLE);
        // Also removes the wall or the completed GameManager, which would otherwise hold up the
        // hero in the next case.
        engine.scene().clearAll();
    }
}
