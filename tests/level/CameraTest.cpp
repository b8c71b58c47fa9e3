// The fight's camera work: following one or several fighters, the horizontal limits of the
// street and of the current wave's area, the shake and the slow motion in real time.
#include <gtest/gtest.h>

#include "actors/CamShake.h"
#include "actors/CamSlowMotionDelay.h"
#include "level/CameraFollow.h"
#include "fight/GameManager.h"
#include "physics/BoxCollider.h"
#include "render/Camera.h"
#include "scene/Engine.h"
#include "scene/Time.h"
#include "ui/Canvas.h"

#include <cmath>

using namespace bb;

namespace {

// Places fighters and a camera rig in an engine of its own for each test, runs frames and reads
// the positions back. Tests that follow fighters create them with player before calling makeRig,
// so that the first frame already has someone to follow, and loops over cases clear the scene
// between rounds. The shake and slow-motion tests use a single camera tagged MainCamera instead,
// found through each component's onMainCamera. Slow motion changes the global time scale, so those
// checks compare game time with the real seconds that runFor counts.
struct CameraTest : ::testing::Test {
    Engine engine;
    GameObject* rig = nullptr;
    CameraFollow* follow = nullptr;

    GameObject* player(float x, float y = 0, float z = 0) {
        GameObject* p = engine.scene().createObject("Player");
        p->tag = "Player";
        p->transform().setPosition({x, y, z});
        return p;
    }
    // Height 5 is deliberately not where the rig belongs, so a test sees it move to 2 above the
    // fighters; depth 10 is the distance the tests expect it to keep.
    void makeRig() {
        rig = engine.scene().createObject("GameCamera");
        rig->transform().setPosition({0, 5, 10});
        follow = rig->addComponent<CameraFollow>();
    }
    glm::vec3 cam() const { return rig->transform().position(); }
};

}  // namespace

TEST_F(CameraTest, FollowsTheMiddleOfThePlayersAtAFixedDistance) {
    player(0, 0, 0);
    GameObject* second = player(4, 0, 1.5f);
    makeRig();
    engine.runFrames(1);
    // The fighters stand at x 0 and 4, so the middle is 2.
    EXPECT_NEAR(cam().x, 2.0f, 1e-5f) << "the first frame places it without damping";
    EXPECT_NEAR(cam().y, 2.0f, 1e-5f) << "2 above the followed point";
    EXPECT_EQ(cam().z, 10.0f);
    // Looking along world -z, tilted down by 2 atan(6 / 180).
    const glm::vec3 look = rig->transform().forward();
    // The tilt is about 3.8°, so the z of the view direction is close to -0.998.
    EXPECT_NEAR(look.z, -std::cos(2 * std::atan(6.0f / 180.0f)), 1e-4f);
    EXPECT_LT(look.y, 0.0f);

    engine.scene().destroy(second);
    // Nobody tells the camera about the loss: the destroyed fighter has to drop out of the targets
    // by itself. Four seconds let the damped movement settle from x 2 to 0.
    engine.runFor(4);
    EXPECT_NEAR(cam().x, 0.0f, 0.01f) << "the one left is followed";
    EXPECT_EQ(cam().z, 10.0f) << "without FollowZAxis the depth is fixed";

    second = player(-6, 1, 3);
    follow->UpdatePlayerTargets();
    follow->FollowZAxis = true;
    engine.runFrames(1, 0.5);  // longer than 1 / DampX: straight onto the target x
    // The fighters are now at (0, 0, 0) and (-6, 1, 3): the middle x is -3, and the middle z of
    // 1.5 plus the distance of 10 gives 11.5.
    EXPECT_NEAR(cam().x, -3.0f, 1e-4f);
    EXPECT_NEAR(cam().z, 11.5f, 1e-4f);
}

TEST_F(CameraTest, RevivedFighterIsPickedUpOnRespawn) {
    GameObject* first = player(2);
    makeRig();
    engine.runFrames(1);
    engine.scene().destroy(first);
    engine.runFrames(1);
    player(7);
    // The only word the camera gets of the new fighter; UpdatePlayerTargets is not called here, so
    // the respawn hook has to lead to a fresh search for players.
    FightHost::onRespawn();
    engine.runFrames(1, 0.5);
    EXPECT_NEAR(cam().x, 7.0f, 1e-4f);
    EXPECT_NEAR(follow->MiddlePosition.x, 7.0f, 1e-4f);
}

TEST_F(CameraTest, StaysWithinTheStreetAndTheCurrentWaveArea) {
    struct Case {
        const char* name;
        float playerX;
        bool area;
        float cameraX;
    };
    // MinLeft 20 is the largest x; MaxRight -10 the smallest; the area at x = 5 with view
    // offset 3 makes 8 the smallest.
    const Case cases[] = {
        {"inside", 4, false, 4},
        {"beyond the left end", 50, false, 20},
        {"beyond the right end", -50, false, -10},
        {"ahead of the wave", 0, true, 8},
        {"wave area, left end", 30, true, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player(c.playerX);
        makeRig();
        follow->MinLeft = 20;
        follow->MaxRight = -10;
        if (c.area) {
            GameObject* area = engine.scene().createObject("WaveArea");
            area->transform().setPosition({5, 0, 0});
            auto* box = area->addComponent<BoxCollider>();
            box->isTrigger = true;
            follow->CurrentAreaCollider = box;
            follow->AreaColliderViewOffset = 3;
        }
        engine.runFrames(2);  // the area applies from the second frame
        EXPECT_NEAR(cam().x, c.cameraX, 1e-4f);
        // Without this, the next case's camera would follow the middle of its own player and the
        // ones left over from earlier cases.
        engine.scene().clearAll();
    }
}

TEST_F(CameraTest, AFighterMeetsAWallAtTheScreenEdgeWhereTheCameraIsHeld) {
    // The reach worked out below uses 16 / 9, so the screen must have that shape.
    ui::Canvas::setScreenSize({1280, 720});
    // The camera is held at x = 0 from both sides; it sees 10 tan 25° × 16/9 = 8.29 m to each
    // side at the fighters' depth, less the margin.
    const float reach = 10.0f * std::tan(glm::radians(25.0f)) * 16.0f / 9.0f - 0.8f;
    struct Case {
        float playerX, expectedX;
    };
    // The reach is about 7.49 m. A fighter at -20 is brought in to -7.49, one at -3 stays, and the
    // last case, 0.1 m inside the edge, shows that the wall does not act too early.
    for (const Case c : {Case{-20, -reach}, Case{-3, -3}, Case{20, reach}, Case{reach - 0.1f, reach - 0.1f}}) {
        SCOPED_TRACE(c.playerX);
        GameObject* fighter = player(c.playerX);
        makeRig();
        GameObject* lens = engine.scene().createObject("Main Camera", rig);
        // The field of view is the full vertical angle; half of it is the 25° in the reach.
        lens->addComponent<Camera>()->fov = 50;
        follow->MinLeft = 0;
        follow->MaxRight = 0;
        engine.runFrames(2);
        EXPECT_NEAR(cam().x, 0.0f, 1e-4f);
        EXPECT_NEAR(fighter->transform().position().x, c.expectedX, 1e-3f);
        engine.scene().clearAll();
    }
    // a negative margin is no wall
    GameObject* fighter = player(-20);
    makeRig();
    engine.scene().createObject("Main Camera", rig)->addComponent<Camera>()->fov = 50;
    follow->MinLeft = follow->MaxRight = 0;
    follow->screenEdgeMargin = -1;
    engine.runFrames(2);
    EXPECT_EQ(fighter->transform().position().x, -20.0f);
}

TEST_F(CameraTest, ShakeLastsTimeSquaredAndReturnsToCentre) {
    GameObject* camera = engine.scene().createObject("Main Camera");
    camera->tag = "MainCamera";
    camera->addComponent<Camera>();
    auto* shake = camera->addComponent<CamShake>();
    // The last key lies at 0.5 and the shake lasts that time squared, 0.25 s, so it is still on at
    // 0.2 s and over at 0.27 s.
    shake->camShakeX.keys = {{0, 1}, {0.5f, 1}};
    shake->camShakeY.keys = {{0, 0.5f}};
    ASSERT_EQ(CamShake::onMainCamera(), shake);

    // The offset applies within the call, before any frame: strength 0.3 times the curves' first
    // values, 1 and 0.5, gives 0.3 and 0.15.
    shake->Shake(0.3f);
    EXPECT_NEAR(camera->transform().localPosition.x, 0.3f, 1e-5f);
    EXPECT_NEAR(camera->transform().localPosition.y, 0.15f, 1e-5f);
    EXPECT_EQ(camera->transform().localPosition.z, 0.0f);
    engine.runFor(0.2);
    EXPECT_NEAR(camera->transform().localPosition.x, 0.3f, 1e-5f) << "still shaking at 0.2 s";
    engine.runFor(0.07);
    EXPECT_EQ(camera->transform().localPosition, glm::vec3(0.0f)) << "over after 0.25 s";

    shake->randomize = true;
    shake->multiplier = 2;
    shake->Shake(0.1f);
    // With randomize the sign may be either, so only the size is checked: 0.1 × multiplier 2 × 1 =
    // 0.2 for x and half of that for y.
    EXPECT_NEAR(std::abs(camera->transform().localPosition.x), 0.2f, 1e-5f);
    EXPECT_NEAR(std::abs(camera->transform().localPosition.y), 0.1f, 1e-5f);
}

TEST_F(CameraTest, SlowMotionLastsRealSecondsAndARestartExtendsIt) {
    GameObject* camera = engine.scene().createObject("Main Camera");
    camera->tag = "MainCamera";
    camera->addComponent<Camera>();
    auto* slow = camera->addComponent<CamSlowMotionDelay>();
    ASSERT_EQ(CamSlowMotionDelay::onMainCamera(), slow);

    const double gameStart = Time::time();
    slow->StartSlowMotionDelay(0.2f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    engine.runFor(0.1);
    slow->StartSlowMotionDelay(0.2f);  // restarts the 0.2 s
    // 0.25 s have passed since the first start but only 0.15 s since the second. If the first
    // start still counted, the speed would already be back.
    engine.runFor(0.15);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f) << "0.25 s after the first start";
    engine.runFor(0.1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // Slowed for 0.1 + 0.2 = 0.3 s, then 0.05 s at full speed: 0.11 s of game time in 0.35 real
    // seconds.
    EXPECT_NEAR(Time::time() - gameStart, 0.3 * 0.2 + 0.05, 0.02) << "game time ran at 0.2 while slowed";

    // Cut short by the camera going away, it still gives the game its speed back.
    slow->StartSlowMotionDelay(5);
    engine.runFor(0.1);
    // The time scale is global and outlives the camera, so the component has to restore it while
    // being destroyed, long before its 5 s are over.
    engine.scene().destroy(camera);
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}
