// The decision loop: distance bands, sight, what each tactic does with the fighter out of and
// in the attack band, and the rhythm and order of attacks.
#include "EnemyArena.h"

#include <cmath>

#include "actors/PlayerMovement.h"

using namespace bb;
using namespace bb::test;

namespace {

// An offset of the fighter from an enemy at the origin, along the fighting axis (dx) and in depth
// (dz), with the band it should fall in.
struct BandCase {
    float dx, dz;
    RANGE expected;
};

class DistanceBands : public EnemyArena, public ::testing::WithParamInterface<BandCase> {};

// The AI is off so the enemy stays where it was placed during the frame build runs. Depth 0.9 is
// inside the tolerance and 1.0 is already outside, while dx of -1.4 shows that the edge in x
// belongs to the band and that the side does not matter. At (3.5, 3.0) the straight distance is
// about 4.61, past the far value of 4.5, though dx alone would be mid range.
TEST_P(DistanceBands, FollowTheFightingAxisAndTheDepthTolerance) {
    const BandCase c = GetParam();
    build(c.dx, {enemyJson("Enemy", 0, 0, {{"enableAI", false}})}, c.dz);
    EXPECT_EQ(ai("Enemy")->GetDistanceToTarget(), c.expected) << "dx " << c.dx << " dz " << c.dz;
}

// Defaults: attack band 1.4 in x and hitZRange 2 (depth < 1), close 2.0, mid 3.0, far 4.5.
INSTANTIATE_TEST_SUITE_P(Defaults, DistanceBands,
                         ::testing::Values(BandCase{1.0f, 0.9f, RANGE::ATTACKRANGE},
                                           BandCase{1.0f, 1.0f, RANGE::CLOSERANGE},
                                           BandCase{-1.4f, 0.0f, RANGE::ATTACKRANGE},
                                           BandCase{2.5f, 0.0f, RANGE::CLOSERANGE},
                                           BandCase{3.5f, 0.0f, RANGE::MIDRANGE},
                                           BandCase{3.5f, 3.0f, RANGE::FARRANGE},
                                           BandCase{5.0f, 0.0f, RANGE::FARRANGE}));

TEST_F(EnemyArena, WithoutATargetTheBandIsFarAndTheEnemyIdles) {
    build(3, {enemyJson("Enemy", 0)});
    destroy(player());
    // Gives the enemy time to act without a target before its band and state are read.
    engine.runFrames(2);
    EnemyAI* e = ai("Enemy");
    EXPECT_EQ(e->GetDistanceToTarget(), RANGE::FARRANGE);
    EXPECT_EQ(e->enemyState, UNITSTATE::IDLE);
}

struct TacticCase {
    ENEMYTACTIC tactic;
    float fighterX;      // the enemy starts at 0
    float minDx, maxDx;  // where |dx| settles after a few seconds
};

class Tactics : public EnemyArena, public ::testing::WithParamInterface<TacticCase> {};

// Lets the enemy walk for four seconds and measures where it ends up. The long attackInterval
// keeps repeated attacks from disturbing the walk, and the kinematic fighter is not pushed away on
// contact.
TEST_P(Tactics, KeepTheirDistanceWhileTheFighterIsOutOfTheAttackBand) {
    const TacticCase c = GetParam();
    build(c.fighterX, {enemyJson("Enemy", 0, 0, {{"enemyTactic", toString(c.tactic)}, {"attackInterval", 100}})});
    engine.runFor(4);
    const float dx = std::fabs(x("Player") - x("Enemy"));
    EXPECT_GE(dx, c.minDx) << toString(c.tactic);
    EXPECT_LE(dx, c.maxDx) << toString(c.tactic);
}

// Apart from STANDSTILL, the upper limits are the default band edges 1.4, 2.0, 3.0 and 4.5 plus
// 0.05 to 0.1 of slack for stopping. The medium and far tactics run from both sides, since they
// must approach a distant fighter and retreat from a near one.
INSTANTIATE_TEST_SUITE_P(
    FromFarAndFromClose, Tactics,
    ::testing::Values(TacticCase{ENEMYTACTIC::ENGAGE, -6.0f, 1.0f, 1.45f},
                      TacticCase{ENEMYTACTIC::KEEPCLOSEDISTANCE, -6.0f, 1.4f, 2.1f},
                      TacticCase{ENEMYTACTIC::KEEPMEDIUMDISTANCE, -6.0f, 2.0f, 3.1f},
                      TacticCase{ENEMYTACTIC::KEEPMEDIUMDISTANCE, 1.6f, 2.0f, 3.1f},  // backs off
                      TacticCase{ENEMYTACTIC::KEEPFARDISTANCE, -6.0f, 3.5f, 4.6f},
                      TacticCase{ENEMYTACTIC::KEEPFARDISTANCE, 2.0f, 3.5f, 4.6f},
                      TacticCase{ENEMYTACTIC::STANDSTILL, -6.0f, 5.99f, 6.01f}));

// At 11 the fighter is just beyond the sightDistance of 10, so three seconds must pass without a
// step.
TEST_F(EnemyArena, AnEnemyThatNeverSawTheFighterNeverWalks) {
    build(-11, {enemyJson("Enemy", 0, 0, {{"sightDistance", 10}})});
    engine.runFor(3);
    EXPECT_FALSE(ai("Enemy")->targetSpotted);
    EXPECT_NEAR(x("Enemy"), 0.0f, 0.01f);
    // Once noticed, the target is never forgotten.
    player()->transform().setPosition({-9, 0, 0});
    // At 9 the fighter is within sight, and half a second is enough to be noticed. It then moves
    // to 15, out of sight again, and the enemy must still walk towards it.
    engine.runFor(0.5);
    player()->transform().setPosition({-15, 0, 0});
    engine.runFor(1);
    EXPECT_TRUE(ai("Enemy")->targetSpotted);
    EXPECT_LT(x("Enemy"), -0.5f);
}

TEST_F(EnemyArena, WalkingStopsAtACliffUnlessCliffsAreIgnored) {
    // The ground ends at x = -3 (the arena's is replaced by a short one).
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "ignoreCliffs" : "cliffs");
        // This test loads its own scene instead of calling build, whose ground is 60 wide and has
        // no edge near the enemy. The ledge is centred on x = 2 with a width of 10, so it spans -3
        // to 7; the fighter at -8 is kinematic and does not fall.
        reset();
        std::vector<std::string> errors;
        nlohmann::json objects = {{{"name", "Ledge"},
                                   {"layer", "Environment"},
                                   {"position", {2, -0.5, 0}},
                                   {"components", {{{"type", "BoxCollider"}, {"size", {10, 1, 10}}}}}},
                                  fighterJson(-8),
                                  enemyJson("Enemy", 0, 0, {{"ignoreCliffs", ignore}})};
        ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), {{"version", 1}, {"objects", objects}}, "ledge", &errors));
        engine.runFor(3);
        if (ignore) EXPECT_LT(x("Enemy"), -3.0f);
        else EXPECT_GT(x("Enemy"), -3.0f);
    }
}

// Watches the enemy frame by frame to note when each attack starts, then compares the order, the
// spacing and the blows that arrived. STANDSTILL keeps the distance constant, so only the boxes
// decide what hits.
TEST_F(EnemyArena, AttacksFollowTheListAtTheIntervalEachWithItsOwnBoxAndDamage) {
    // The second record's box is high over the fighter's head: it misses.
    build(-1.0f, {enemyJson("Enemy", 0, 0,
                            {{"enemyTactic", "STANDSTILL"},
                             {"attackInterval", 1.2},
                             {"AttackList",
                              {enemyAttack("Punch1", 0.4f, 1), enemyAttack("Kick1", 0.45f, 2, 5.0f),
                               enemyAttack("Kick2", 0.55f, 3)}}})});
    EnemyAI* e = ai("Enemy");
    std::vector<std::string> triggers;
    std::vector<double> starts;
    DamageObjectRef last;
    // At 60 frames a second this is five seconds, room for four starts: three gaps of at most 1.3
    // take 3.9.
    for (int frame = 0; frame < 60 * 5; ++frame) {
        engine.runFrames(1);
        // A changed lastAttack marks a new start. That works because neighbouring entries of the
        // list are separate records; a list with one entry could look unchanged from one attack to
        // the next.
        if (e->lastAttack != last) {
            last = e->lastAttack;
            triggers.push_back(last->animTrigger);
            starts.push_back(Time::time());
            EXPECT_EQ(last->inflictor.get(), &e->gameObject());
        }
    }
    ASSERT_GE(triggers.size(), 4u);
    EXPECT_EQ(triggers[0], "Punch1");
    EXPECT_EQ(triggers[1], "Kick1");
    EXPECT_EQ(triggers[2], "Kick2");
    EXPECT_EQ(triggers[3], "Punch1");
    // A start must wait for the full interval of 1.2; the 0.1 above it allows for the frames
    // needed to notice and act.
    for (std::size_t i = 1; i < starts.size(); ++i) {
        EXPECT_GT(starts[i] - starts[i - 1], 1.2) << i;
        EXPECT_LT(starts[i] - starts[i - 1], 1.3) << i;
    }
    // The strike frames reached the fighter with each attack's own record; the high one missed.
    ASSERT_GE(fighter->hits.size(), 3u);
    // The damage values identify the records: 1, then 3, then 1 again as the list wraps round. The
    // 2 of Kick1 is absent because its box is at height 5.
    EXPECT_EQ(fighter->hits[0]->damage, 1);
    EXPECT_EQ(fighter->hits[1]->damage, 3);
    EXPECT_EQ(fighter->hits[2]->damage, 1);
}

// Places all three candidates within one box, so the outcome depends on the filter and not on
// distance.
TEST_F(EnemyArena, AnAttackTestsOtherEnemiesOnlyWhenAllowedAndNeverItself) {
    for (bool canHitEnemies : {false, true}) {
        SCOPED_TRACE(canHitEnemies ? "canHitEnemies" : "fighter only");
        reset();
        // A wide box close in front reaches the fighter, another enemy and the attacker itself.
        nlohmann::json wide = enemyAttack("Punch1", 0.4f, 3);
        wide["collDistance"] = 0.3;
        wide["CollSize"] = 1.2;
        build(-0.9f, {enemyJson("Enemy", 0, 0, {{"enableAI", false}, {"canHitEnemies", canHitEnemies}, {"AttackList", {wide}}}),
                      enemyJson("Other", -0.9f, 0.6f, {{"enableAI", false}})});
        EnemyAI* e = ai("Enemy");
        const float selfHp = e->gameObject().getComponent<HealthSystem>()->CurrentHp;
        e->ATTACK();
        // Called by hand in place of the animation's strike frame, so the check happens at once
        // and exactly once. Other then loses 3 of its 50 health, leaving 47, or nothing when
        // enemies may not be hit.
        e->CheckForHit();
        EXPECT_EQ(fighter->hits.size(), 1u);
        EXPECT_EQ(e->gameObject().getComponent<HealthSystem>()->CurrentHp, selfHp);
        EXPECT_EQ(ai("Other")->gameObject().getComponent<HealthSystem>()->CurrentHp, canHitEnemies ? 47.0f : 50.0f);
    }
}

// Samples on both sides of the 0.45 duration: at 0.4 the attack is still running, at 0.5 it is
// over and the enemy stands in IDLE. The trigger Punch2 leads to a state called Cross, so the two
// names differ here.
TEST_F(EnemyArena, AnAttackEndsInReadyAfterItsDuration) {
    build(-1.0f, {enemyJson("Enemy", 0, 0, {{"AttackList", {enemyAttack("Punch2", 0.45f, 1)}}})});
    EnemyAI* e = ai("Enemy");
    e->ATTACK();
    EXPECT_EQ(e->enemyState, UNITSTATE::ATTACK);
    EXPECT_EQ(e->currentDirection, DIRECTION::Right);  // the fighter lies at lower x
    engine.runFor(0.4);
    EXPECT_EQ(e->enemyState, UNITSTATE::ATTACK);
    EXPECT_EQ(animState("Enemy"), "Cross");
    engine.runFor(0.1);
    EXPECT_EQ(e->enemyState, UNITSTATE::IDLE);
}

TEST_F(EnemyArena, NoAttackStartsWhileTheFighterJumpsUnlessAllowed) {
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "AttackPlayerAirborne" : "grounded only");
        reset();
        build(-1.0f, {enemyJson("Enemy", 0, 0, {{"enableAI", false}, {"AttackPlayerAirborne", allowed}})});
        auto* movement = player()->addComponent<PlayerMovement>();
        movement->setEnabled(false);
        movement->jumpInProgress = true;
        ai("Enemy")->ATTACK();
        EXPECT_EQ(ai("Enemy")->enemyState, allowed ? UNITSTATE::ATTACK : UNITSTATE::IDLE);
    }
}

// Direction and rotation are checked apart: currentDirection changes within the call, while the
// body needs several frames to come round.
TEST_F(EnemyArena, FacingTurnsTowardsTheTargetAndLevelCountsAsLeft) {
    build(0, {enemyJson("Enemy", 0, 0, {{"enableAI", false}})});
    EnemyAI* e = ai("Enemy");
    e->LookAtTarget(player());
    EXPECT_EQ(e->currentDirection, DIRECTION::Left);
    EXPECT_EQ(e->animator->currentDirection, DIRECTION::Left);
    // Right means towards lower x here, so a fighter at -2 must flip the enemy that chose Left at
    // equal x.
    player()->transform().setPosition({-2, 0, 0});
    e->LookAtTarget(player());
    EXPECT_EQ(e->currentDirection, DIRECTION::Right);
    // The turn is limited per frame; a few frames complete it.
    for (int i = 0; i < 30; ++i) {
        engine.runFrames(1);
        e->LookAtTarget(player());
    }
    // The Model child is turned 90 degrees about y, so the root's forward runs along z when the
    // figure looks along x; facing lower x therefore reads as -1 in z.
    EXPECT_NEAR(e->transform().forward().z, -1.0f, 1e-3f);
}

}  // namespace
