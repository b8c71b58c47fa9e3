// The fighter on the receiving end: the hit threshold, hit series and knock-down, the guard
// from in front and from behind, and death with the restart sequence.
#include "CombatArena.h"
#include "fight/GameManager.h"

using namespace bb;
using namespace bb::test;

namespace {

// Plays attacks against a fighter in the shared arena and checks the state, health and counters
// they leave behind. Each test settles the fighter, brings it into the wanted state where one is
// needed, hands an attack record straight to combat->Hit and reads the reaction, often after
// advancing the clock. The parameterised fixtures replay one script over a table of cases, so a
// new case is a new row. Timing carries the meaning: the wait between two attacks decides whether
// the later one is ignored, extends a series or starts a new one.
struct SeriesCase {
    const char* name;
    std::vector<double> times;  ///< seconds after the first attack
    std::vector<UNITSTATE> states;  ///< the fighter's state right after each attack
    std::vector<int> counts;        ///< hitKnockDownCount after each attack
};

struct HitSeries : CombatArena, ::testing::WithParamInterface<SeriesCase> {};

}  // namespace

TEST_P(HitSeries, AttacksTakenInOneSeriesKnockTheFighterDown) {
    const SeriesCase& c = GetParam();
    settle();
    run(2.0);  // well past any earlier series
    auto d = attackFrom(1.2f);
    double at = 0;
    std::vector<UNITSTATE> states;
    std::vector<int> counts;
    for (double t : c.times) {
        // Times are offsets from the first attack, so the wait is the difference from the previous
        // entry: {0, 1, 3.5} runs 0, then 1, then 2.5 seconds.
        run(t - at);
        at = t;
        combat->Hit(d);
        states.push_back(state());
        counts.push_back(combat->hitKnockDownCount);
    }
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(counts, c.counts);
}

// A series counts 1, 2 and drops back to 0 when the third attack knocks down. In the second row
// the 2.5 s pause makes the third attack count as 1 again; in the last, 0.1 s is too soon, so the
// count stays at 1.
INSTANTIATE_TEST_SUITE_P(
    Series, HitSeries,
    ::testing::Values(
        SeriesCase{"ThirdWithinTwoSecondsEachKnocksDown", {0, 1, 2}, {UNITSTATE::HIT, UNITSTATE::HIT, UNITSTATE::KNOCKDOWN}, {1, 2, 0}},
        SeriesCase{"APauseRestartsTheSeries", {0, 1, 3.5}, {UNITSTATE::HIT, UNITSTATE::HIT, UNITSTATE::HIT}, {1, 2, 1}},
        SeriesCase{"WithinTheThresholdIsIgnored", {0, 0.1}, {UNITSTATE::HIT, UNITSTATE::HIT}, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatArena, TheThresholdIgnoresTheSecondAttackEntirely) {
    settle();
    auto d = attackFrom(1.2f, 10);
    combat->Hit(d);
    run(0.1);
    combat->Hit(d);
    // One attack of 10 leaves 90 of 100; had the second one counted, this would read 80.
    EXPECT_EQ(health->CurrentHp, 90.0f);
}

TEST_F(CombatArena, AKnockDownLaunchesLiesStandsUpAndReturnsToIdle) {
    combat->KnockdownTimeout = 0;
    settle();
    auto d = attackFrom(1.2f, 10);
    d->knockDown = true;
    combat->Hit(d);
    EXPECT_EQ(state(), UNITSTATE::KNOCKDOWN);
    run(0.3);
    EXPECT_GT(fighter->transform().position().y, 0.3f) << "thrown up";
    EXPECT_EQ(combat->currentDirection, DIRECTION::Left) << "faces the inflictor";
    // Flight about 1 s, slide 0.5 s, no time lying: then 0.8 s of standing up.
    std::vector<UNITSTATE> seen;
    // The loop gives up after 200 steps of 0.02 s, which is 4 s, so a fighter that never gets back
    // to idle fails the comparison below instead of hanging the test.
    for (int i = 0; i < 200 && state() != UNITSTATE::IDLE; ++i) {
        run(0.02);
        // Only changes are stored, so the list holds the order of states however long each one
        // lasts. The state is read after the step, which is how the final IDLE gets in before the
        // loop ends.
        if (seen.empty() || seen.back() != state()) seen.push_back(state());
    }
    EXPECT_EQ(seen, (std::vector<UNITSTATE>{UNITSTATE::KNOCKDOWN, UNITSTATE::STANDUP, UNITSTATE::IDLE}));
    EXPECT_LT(fighter->transform().position().x, -1.0f) << "knocked away from the inflictor at +x";
    const float x = fighter->transform().position().x;
    run(0.5);
    EXPECT_NEAR(fighter->transform().position().x, x, 0.05f) << "the slide has stopped";
}

namespace {
struct InTheAir : CombatArena, ::testing::WithParamInterface<bool> {};
}  // namespace

TEST_P(InTheAir, EveryTakenAttackKnocksDownUnlessJumpsAreInvulnerable) {
    const bool invulnerable = GetParam();
    combat->invulnerableDuringJump = invulnerable;
    settle();
    run(2.0);
    press("Jump");
    run(0.1);
    ASSERT_EQ(state(), UNITSTATE::JUMPING);
    combat->Hit(attackFrom(1.2f));
    // This is the first attack of a series, which on the ground would only give HIT; in the air it
    // knocks down at once.
    EXPECT_EQ(state(), invulnerable ? UNITSTATE::JUMPING : UNITSTATE::KNOCKDOWN);
    EXPECT_EQ(health->CurrentHp, invulnerable ? 100.0f : 95.0f);
}
INSTANTIATE_TEST_SUITE_P(Invulnerable, InTheAir, ::testing::Bool());

namespace {
struct GuardCase {
    const char* name;
    // Positive values put the inflictor in front of the fighter, negative ones behind it.
    float inflictorX;  ///< the fighter faces +x
    bool blockFromBehind;
    bool override;
    bool guarded;
};
struct Guard : CombatArena, ::testing::WithParamInterface<GuardCase> {};
}  // namespace

TEST_P(Guard, TheGuardStopsAttacksItFaces) {
    const GuardCase& c = GetParam();
    combat->blockAttacksFromBehind = c.blockFromBehind;
    settle();
    run(2.0);
    press("Defend");
    run(0.05);
    ASSERT_EQ(state(), UNITSTATE::DEFEND);
    auto d = attackFrom(c.inflictorX, 10);
    d->DefenceOverride = c.override;
    // Taken before the attack, so that the push can be measured from it.
    const float x0 = fighter->transform().position().x;
    combat->Hit(d);
    run(0.1);
    EXPECT_EQ(health->CurrentHp, c.guarded ? 100.0f : 90.0f);
    EXPECT_EQ(combat->hitKnockDownCount, c.guarded ? 0 : 1) << "a guarded attack is no part of a series";
    if (c.guarded) {
        // Pushed away from the inflictor.
        const float moved = fighter->transform().position().x - x0;
        // The product is negative only when the fighter moved away from the inflictor: with the
        // inflictor at 1.2 it must move towards -x, at -1.2 towards +x. No movement at all gives
        // zero and fails too.
        EXPECT_LT(moved * (c.inflictorX - x0), 0.0f) << moved;
        EXPECT_EQ(state(), UNITSTATE::DEFEND);
    }
    release("Defend");
    run(0.6);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
}

INSTANTIATE_TEST_SUITE_P(Directions, Guard,
                         ::testing::Values(GuardCase{"Front", 1.2f, false, false, true},
                                           GuardCase{"Behind", -1.2f, false, false, false},
                                           GuardCase{"BehindBlocked", -1.2f, true, false, true},
                                           GuardCase{"Override", 1.2f, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatArena, AHitCancelsThePendingEndOfAnAttack) {
    settle();
    run(2.0);
    press("Punch");
    run(0.1);
    combat->Hit(attackFrom(1.2f));
    EXPECT_EQ(state(), UNITSTATE::HIT);
    // This reaches 0.45 s after the punch but only 0.35 s after the hit, so an end still pending
    // from the punch would already have set IDLE.
    run(0.35);  // the punch would have ended at 0.4
    EXPECT_EQ(state(), UNITSTATE::HIT) << "only the hit reaction's own Ready ends it";
    run(0.1);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
}

TEST_F(CombatArena, DeathHandsOverToTheReviveFlowAndRemovesTheFighter) {
    GameObject* manager = engine.scene().createObject("Manager");
    auto* gm = manager->addComponent<GameManager>();
    GameObject* revivePoint = engine.scene().createObject("RevivePoint");
    gm->positionBeforeRevive = revivePoint;
    // The list is static and starts without this target; adding it gives the death something to
    // clear.
    EnemyManager::enemyList.push_back(target);
    settle();
    run(2.0);
    // Off the origin in both x and z, so the revive point can match only if the fighter's position
    // was really copied to it.
    fighter->transform().setPosition({-2, 0, 0.5f});
    run(0.1);
    auto d = attackFrom(1.2f, 150);
    d->knockDown = true;
    combat->Hit(d);
    EXPECT_TRUE(combat->isDead);
    EXPECT_NE(state(), UNITSTATE::KNOCKDOWN) << "a knock-down attack that kills is a death";
    EXPECT_TRUE(gm->gameFailed);
    EXPECT_TRUE(fighter->getComponent<PlayerMovement>()->isDead) << "\"Death\" reaches every component";
    EXPECT_TRUE(EnemyManager::enemyList.empty());
    EXPECT_NEAR(revivePoint->transform().position().x, fighter->transform().position().x, 1e-4);
    EXPECT_NEAR(revivePoint->transform().position().z, 0.5f, 0.02f);

    press("Punch");
    EXPECT_EQ(combat->lastAttack, nullptr) << "no attack once dead";
    run(1.0);
    combat->Hit(attackFrom(1.2f, 5));  // processed, no reaction, no second death
    // 150 damage against 100 health, and 5 more afterwards, still leave exactly 0: health does not
    // go negative.
    EXPECT_EQ(health->CurrentHp, 0.0f);
    // The Ref turns false when the object is removed, whereas the raw fighter pointer could not be
    // tested after that.
    Ref<GameObject> gone = fighter;
    // With the 1.0 s above this makes 2.95 s since death, and the next run makes 3.05 s. The
    // attack in between must not restart the countdown.
    run(1.95);
    EXPECT_TRUE(gone) << "3 s after death";
    run(0.1);
    EXPECT_FALSE(gone);
}
