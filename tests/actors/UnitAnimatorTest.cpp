// The bridge between a unit's logic and its model: clip events forwarded to the right logic,
// the state-exit notice, the push, effects, and the flicker that removes a dead unit.
#include <gtest/gtest.h>

#include "CombatArena.h"
#include "actors/StateMachineFunctions.h"
#include "actors/EnemyActions.h"
#include "actors/Projectile.h"
#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "log/Log.h"
#include "render/RigRenderer.h"

using namespace bb;
using namespace bb::test;

namespace {

/// Counts the "Ready" messages its object receives.
class ReadyEar : public Component {
public:
    int readies = 0;
    void Ready() { ++readies; }
    // Registers the method under the message name, which is how sendMessage("Ready") finds it.
    static void describe(TypeBuilder<ReadyEar>& b) { b.op("Ready", &ReadyEar::Ready); }
};
BB_COMPONENT(ReadyEar, "ReadyEar");

struct Bridge : ::testing::Test {
    Engine engine;
    /// A unit: a root (tagged as asked) on the ground and a model child with the bridge.
    UnitAnimator* unit(const std::string& tag, bool withBody = true) {
        Scene& s = engine.scene();
        // Ground is added once per scene. After clearAll the lookup fails and the next unit gets a
        // new one.
        if (!s.find("Ground")) {
            GameObject* ground = s.buildObject("Ground");
            ground->layer = Physics::nameToLayer("Environment");
            ground->transform().localPosition = {0, -0.5f, 0};
            ground->addComponent<BoxCollider>()->size = {60, 1, 8};
            s.attach(ground);
        }
        GameObject* root = s.buildObject("Unit");
        root->tag = tag;
        // Tests that only look at messages or poses leave the body out; the push tests need it.
        if (withBody) {
            auto* rb = root->addComponent<Rigidbody>();
            rb->setFreezeRotation(true);
            auto* capsule = root->addComponent<CapsuleCollider>();
            capsule->center = {0, 0.9f, 0};
            capsule->radius = 0.3f;
            capsule->height = 1.8f;
            // With no friction the ground does not brake the push, so the slowing down that is
            // measured comes from the bridge.
            capsule->friction = 0;
        }
        GameObject* model = s.buildObject("Model", root);
        auto* bridge = model->addComponent<UnitAnimator>();
        // The root is attached last, with its body and model in place, so the unit enters the
        // scene complete.
        s.attach(root);
        return bridge;
    }
};

}  // namespace

TEST_F(Bridge, APushMovesAlongTheFacingAndEasesOut) {
    struct Case {
        float force;
        float startVelocityX;  ///< facing Right (world -x)
    };
    for (Case c : {Case{2.0f, -2.0f}, Case{-1.5f, 1.5f}}) {
        SCOPED_TRACE(c.force);
        // Without this a second Unit would stand in the same spot as the first and collide with
        // it.
        engine.scene().clearAll();
        UnitAnimator* a = unit("Player");
        // The unit has to be at rest on the ground first. The push eases towards the vertical
        // speed, so a fall still under way would show up as a sideways speed at the end.
        engine.runFor(0.3);
        EXPECT_EQ(a->currentDirection, DIRECTION::Right);
        // The bridge sits on the model child, while the body it pushes is on the root.
        auto* rb = a->transform().parent()->gameObject().getComponent<Rigidbody>();
        // A positive force pushes along the facing and a negative one against it. Facing Right is
        // world -x, so 2.0 gives about -2 m/s and -1.5 gives about +1.5.
        a->AddForce(c.force);
        engine.runFrames(2, 0.02);
        EXPECT_NEAR(rb->velocity().x, c.startVelocityX, 0.25f);
        engine.runFor(0.3);
        EXPECT_NEAR(rb->velocity().x, 0.0f, 0.05f) << "eased to the (zero) vertical speed";
    }
}

TEST_F(Bridge, EventsOnAnEnemyModelNeverReachPlayerCombat) {
    UnitAnimator* a = unit("Enemy");
    GameObject& root = a->transform().parent()->gameObject();
    // Added on purpose to a unit tagged Enemy: if the bridge chose its receiver by what is present
    // and not by the tag, the Ready below would reach it and end the punch.
    root.addComponent<PlayerCombat>();
    auto* state = root.addComponent<UnitState>();
    engine.runFrames(1);
    state->currentState = UNITSTATE::PUNCH;
    log::Capture cap;
    a->gameObject().sendMessage("Ready");
    a->gameObject().sendMessage("FireBall");
    EXPECT_EQ(state->currentState, UNITSTATE::PUNCH);
    // On an enemy this event needs EnemyActions. The first try logs its absence; once the
    // component is added, the same message goes through without an error.
    a->gameObject().sendMessage("Check4Hit");
    EXPECT_TRUE(cap.contains("Unit has no enemy AI component"));
    root.addComponent<EnemyActions>();
    // Drops the error from the first try, so the check below covers only the second message.
    cap.clear();
    a->gameObject().sendMessage("Check4Hit");
    EXPECT_TRUE(cap.errors().empty());
}

TEST_F(Bridge, APlayerModelWithoutCombatLogsItsEvents) {
    UnitAnimator* a = unit("Player");
    engine.runFrames(1);
    // Starts after the first frame, so messages logged while the unit begins do not count.
    log::Capture cap;
    a->gameObject().sendMessage("Check4Hit");
    EXPECT_TRUE(cap.contains("Unit has no player combat component"));
    cap.clear();
    a->gameObject().sendMessage("FireBall");
    EXPECT_TRUE(cap.contains("Unit has no player combat component"));
    cap.clear();
    // Unlike the two events above, Ready is not reported when the combat component is missing.
    a->gameObject().sendMessage("Ready");
    a->gameObject().sendMessage("PlaySFX", Arg("Whoosh"));  // no audio player: silence
    a->gameObject().sendMessage("CamShake", Arg(0.3f));    // no camera: nothing
    EXPECT_TRUE(cap.errors().empty());
}

TEST_F(Bridge, LeavingAFlaggedStateTellsTheModelItsAnimationEnded) {
    UnitAnimator* a = unit("Player", false);
    GameObject& model = a->gameObject();
    auto* ear = model.addComponent<ReadyEar>();
    auto* animator = model.addComponent<Animator>();
    ASSERT_TRUE(animator->setController("Humanoid"));
    engine.runFrames(1);
    animator->setTrigger("Pickup");  // the pick-up state carries the notice
    // At 0.3 s the pick-up is still playing, so a notice sent on entry would already show here. By
    // 0.8 s the state has been left.
    engine.runFor(0.3);
    EXPECT_EQ(ear->readies, 0);
    engine.runFor(0.5);
    EXPECT_EQ(ear->readies, 1) << "once, when the pick-up ended";
    animator->setTrigger("Punch1");  // a state without the notice ends silently
    engine.runFor(1.0);
    EXPECT_EQ(ear->readies, 1);

    // The behaviour on its own: off, nothing; on, a message that needs no receiver.
    StateMachineFunctions notice;
    AnimatorState state;
    // The flag is off by default, so the count stays at 1. The behaviour is called directly here,
    // and the animator passed in decides which object gets the message.
    notice.onStateExit(*animator, state, 0);
    EXPECT_EQ(ear->readies, 1);
    notice.NotifyAnimatorOnFinish = true;
    notice.onStateExit(*animator, state, 0);
    EXPECT_EQ(ear->readies, 2);
    log::Capture cap;
    // A disabled component does not take the message, so this call has nobody to answer it and
    // still must not log an error.
    ear->setEnabled(false);
    notice.onStateExit(*animator, state, 0);
    EXPECT_TRUE(cap.errors().empty());
}

TEST_F(Bridge, TheModelsRigIsDressedWithTheControllersPose) {
    UnitAnimator* a = unit("Player", false);
    GameObject& model = a->gameObject();
    auto* rig = model.addComponent<RigRenderer>();
    auto* animator = model.addComponent<Animator>();
    ASSERT_TRUE(animator->setController("Humanoid"));
    // The bridge was created before the animator, so the test links the two itself.
    a->animator = animator;
    animator->setTrigger("Punch1");
    engine.runFor(0.1);
    // The punch is in motion at 0.1 s, so exact equality means the rig was given the animator's
    // current pose and not a resting one.
    EXPECT_EQ(rig->drawnPose().angles, animator->pose().angles);
}

TEST_F(Bridge, EffectsAppearAboveTheModelAndGoAway) {
    UnitAnimator* a = unit("Player");
    a->HitEffect = Prefab{"HitSpark"};
    a->effectLifetime = 1.0f;
    engine.runFrames(1);
    a->ShowHitEffect();
    // Only HitEffect was given a template; the call with an empty one has to pass quietly.
    a->ShowDefendEffect();  // no template: nothing
    GameObject* spark = engine.scene().find("HitSpark");
    ASSERT_NE(spark, nullptr);
    // The effect appears 1.6 above the model's own origin, at the height of the upper body.
    EXPECT_NEAR(spark->transform().position().y, a->transform().position().y + 1.6f, 1e-4);
    Ref<GameObject> alive = spark;
    engine.runFor(1.1);
    EXPECT_FALSE(alive);
}

TEST_F(Bridge, AFlickerWithADelayOfTwoRemovesTheUnitFourSecondsLater) {
    UnitAnimator* a = unit("Enemy");
    auto* rig = a->gameObject().addComponent<RigRenderer>();
    // Watches the root, because the flicker has to remove the whole unit and not just the model
    // that carries the bridge.
    Ref<GameObject> root = &a->transform().parent()->gameObject();
    engine.runFrames(1);
    a->StartDeathFlicker(2.0f);
    // The blinking starts after the 2 s delay, so at 2.5 s the frames sampled below lie within it.
    engine.runFor(2.5);
    int hidden = 0;
    for (int i = 0; i < 60; ++i) {
        engine.runFrames(1);
        // Counts the frames in which the rig is hidden. The bounds below reject a rig that stays
        // visible and one that stays hidden.
        hidden += rig->visible ? 0 : 1;
    }
    EXPECT_GT(hidden, 5) << "blinks";
    EXPECT_LT(hidden, 55);
    engine.runFor(0.4);  // 3.9 s
    EXPECT_TRUE(root);
    engine.runFor(0.2);
    EXPECT_FALSE(root);
}

TEST_F(CombatArena, ProjectilesAppearAtTheWeaponBoneOrItsSpawnMarker) {
    settle();
    GameObject* model = &fighter->transform().find("Model")->gameObject();
    GameObject* bone = engine.scene().createObject("Bone", model);
    bone->transform().localPosition = {0.2f, 1.0f, 0.3f};
    combat->weaponBone = bone;
    // Sent to the model as a clip event would be; the argument names the template to spawn, and
    // find then looks it up by that name.
    model->sendMessage("SpawnProjectile", Arg("HitSpark"));
    GameObject* first = engine.scene().find("HitSpark");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(glm::distance(first->transform().position(), bone->transform().position()), 0.0f, 1e-4);
    // The old object has to be gone before the second spawn, or find could return it again. The
    // short run gives the removal time to happen.
    destroy(first);
    run(0.05);
    GameObject* marker = engine.scene().createObject("Muzzle", bone);
    marker->addComponent<ProjectileSpawnPos>();
    // Half a unit away from the bone, so the two possible spawn points cannot be confused. With a
    // marker under the bone, the projectile appears at the marker.
    marker->transform().localPosition = {0, 0, 0.5f};
    model->sendMessage("SpawnProjectile", Arg("HitSpark"));
    GameObject* second = engine.scene().find("HitSpark");
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(glm::distance(second->transform().position(), marker->transform().position()), 0.0f, 1e-4);
}

TEST_F(CombatArena, RootMotionOfTheModelMovesTheWholeFighter) {
    settle();
    GameObject* model = &fighter->transform().find("Model")->gameObject();
    model->getComponent<Animator>()->rootMotion = true;
    fighter->getComponent<Rigidbody>()->isKinematic = true;  // only the root motion moves it
    const glm::vec3 before = fighter->transform().position();
    // Stands in for a clip that moves the model. Within one frame the offset has to be handed to
    // the root and the model set back to zero, or it would be applied again in the next.
    model->transform().localPosition = {0, 0, 0.5f};
    engine.runFrames(1);
    EXPECT_EQ(model->transform().localPosition, glm::vec3(0.0f));
    // Facing Left (+x) the root looks along -z: the model's forward offset is world -z.
    EXPECT_NEAR(fighter->transform().position().z - before.z, -0.5f, 1e-3);
}
