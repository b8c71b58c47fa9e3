// Attacks on an enemy: which states take them, the guard, plain hits, the knock-down flight
// and stand-up, hits while lying, and a hit that empties the health bar.
#include "EnemyArena.h"

using namespace bb;
using namespace bb::test;

namespace {

struct HitArena : EnemyArena {
    EnemyAI* e = nullptr;
    HealthSystem* health = nullptr;
    /// One enemy 2.5 m from the fighter that has not noticed it: nothing but the attacks it
    /// takes changes its state.
    void standing(const nlohmann::json& ai = {}) {
        nlohmann::json fields = {{"sightDistance", 1.0}};
        for (auto it = ai.begin(); it != ai.end(); ++it) fields[it.key()] = it.value();
        build(2.5f, {enemyJson("Enemy", 0, 0, fields)});
        e = ai_();
        health = e->gameObject().getComponent<HealthSystem>();
    }
    EnemyAI* ai_() { return ai("Enemy"); }
    /// Knocks the enemy down and waits until it lies on the ground.
    void knockDown() {
        e->Hit(attack(1, true));
        for (int i = 0; i < 200 && e->enemyState != UNITSTATE::KNOCKDOWNGROUNDED; ++i) engine.runFrames(1);
        ASSERT_EQ(e->enemyState, UNITSTATE::KNOCKDOWNGROUNDED);
    }
};

TEST_F(HitArena, APlainHitReactsPushesBackAndRecovers) {
    standing({{"hitRecoveryTime", 0.4}});
    log::Capture cap;
    e->Hit(attack(5));
    EXPECT_EQ(e->enemyState, UNITSTATE::HIT);
    EXPECT_EQ(health->CurrentHp, 45);
    EXPECT_NEAR(e->lastAttackTime, Time::time(), 1e-6);
    EXPECT_TRUE(heard(cap, "PunchHit2"));
    EXPECT_EQ(e->currentDirection, DIRECTION::Left);  // faces the fighter at greater x
    engine.runFor(0.2);
    EXPECT_LT(x("Enemy"), -0.1f);  // pushed away from the fighter
    const std::string reaction = animState("Enemy");
    EXPECT_TRUE(reaction == "Hit1" || reaction == "Hit2") << reaction;
    engine.runFor(0.25);
    EXPECT_EQ(e->enemyState, UNITSTATE::IDLE);
}

struct GuardCase {
    float defendChance;
    bool override_;
    bool blocked;
};

class EnemyGuard : public HitArena, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(EnemyGuard, BlocksByChanceUnlessTheAttackCannotBeDefended) {
    const GuardCase c = GetParam();
    standing({{"defendChance", c.defendChance}});
    for (int i = 0; i < 5; ++i) {
        log::Capture cap;
        auto d = attack(2);
        d->DefenceOverride = c.override_;
        const float before = health->CurrentHp;
        e->Hit(d);
        EXPECT_EQ(e->enemyState, c.blocked ? UNITSTATE::DEFEND : UNITSTATE::HIT) << i;
        EXPECT_EQ(health->CurrentHp, c.blocked ? before : before - 2) << i;
        EXPECT_EQ(heard(cap, "DefendHit"), c.blocked) << i;
        EXPECT_EQ(heard(cap, "PunchHit2"), !c.blocked) << i;
        engine.runFor(1.0);  // the guard ends with its animation, the hit after its recovery
        EXPECT_EQ(e->enemyState, UNITSTATE::IDLE) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Chances, EnemyGuard,
                         ::testing::Values(GuardCase{100, false, true}, GuardCase{100, true, false},
                                           GuardCase{0, false, false}));

TEST_F(HitArena, GuardingDuringAnAttackOnlyWhenAllowed) {
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "canDefendDuringAttack" : "no guard in attacks");
        reset();
        standing({{"defendChance", 100}, {"canDefendDuringAttack", allowed}});
        e->ATTACK();
        ASSERT_EQ(e->enemyState, UNITSTATE::ATTACK);
        e->Hit(attack(2));
        EXPECT_EQ(e->enemyState, allowed ? UNITSTATE::DEFEND : UNITSTATE::HIT);
    }
}

TEST_F(HitArena, AHitCancelsTheAttackUnderWay) {
    standing({{"hitRecoveryTime", 0.8}});
    e->ATTACK();  // would be ready again 0.4 s later
    e->Hit(attack(1));
    engine.runFor(0.5);
    EXPECT_EQ(e->enemyState, UNITSTATE::HIT);
    engine.runFor(0.35);
    EXPECT_EQ(e->enemyState, UNITSTATE::IDLE);
}

TEST_F(HitArena, AKnockDownFliesAwayLandsLiesAndStandsUp) {
    standing({{"KnockdownTimeout", 1.0}, {"standUpTime", 1.1}});
    log::Capture cap;
    e->Hit(attack(3, true));
    EXPECT_EQ(e->enemyState, UNITSTATE::KNOCKDOWN);
    double landed = -1, stood = -1, ready = -1;
    float peak = 0;
    for (int i = 0; i < 60 * 5 && ready < 0; ++i) {
        engine.runFrames(1);
        peak = std::max(peak, e->transform().position().y);
        if (landed < 0 && e->enemyState == UNITSTATE::KNOCKDOWNGROUNDED) landed = Time::time();
        if (stood < 0 && e->enemyState == UNITSTATE::STANDUP) stood = Time::time();
        if (stood > 0 && e->enemyState == UNITSTATE::IDLE) ready = Time::time();
    }
    ASSERT_GT(landed, 0);
    ASSERT_GT(stood, 0);
    ASSERT_GT(ready, 0);
    EXPECT_GT(peak, 0.5f);                 // launched upwards at 5 m/s
    EXPECT_LT(x("Enemy"), -1.0f);          // and backwards, away from the fighter
    EXPECT_NEAR(stood - landed, 0.5 + 1.0, 0.1);  // half a second of slide, then the timeout
    EXPECT_NEAR(ready - stood, 1.1, 0.05);
    EXPECT_EQ(e->currentDirection, DIRECTION::Left);  // faces the inflictor
    EXPECT_TRUE(heard(cap, "Drop"));
    EXPECT_EQ(health->CurrentHp, 47);
}

TEST_F(HitArena, AnEnemyInTheAirIgnoresEveryHit) {
    standing();
    e->Hit(attack(3, true));
    engine.runFor(0.1);
    ASSERT_EQ(e->enemyState, UNITSTATE::KNOCKDOWN);
    log::Capture cap;
    auto ground = attack(5);
    ground->isGroundAttack = true;
    for (auto d : {attack(5), attack(5, true), ground}) e->Hit(d);
    EXPECT_EQ(health->CurrentHp, 47);
    EXPECT_EQ(e->enemyState, UNITSTATE::KNOCKDOWN);
    EXPECT_TRUE(cap.lines().empty());  // not even a sound
}

TEST_F(HitArena, LyingTakesOnlyGroundAttacksAndStandsUpAfterTheTimeout) {
    standing({{"KnockdownTimeout", 1.0}, {"standUpTime", 1.1}});
    knockDown();
    const float lying = health->CurrentHp;
    e->Hit(attack(5));
    EXPECT_EQ(health->CurrentHp, lying);
    EXPECT_EQ(e->enemyState, UNITSTATE::KNOCKDOWNGROUNDED);

    log::Capture cap;
    auto punch = attack(4);
    punch->isGroundAttack = true;
    e->Hit(punch);
    EXPECT_EQ(health->CurrentHp, lying - 4);
    EXPECT_EQ(e->enemyState, UNITSTATE::GROUNDHIT);
    EXPECT_TRUE(heard(cap, "EnemyGroundPunchHit"));
    e->Hit(punch);  // a ground-hit enemy ignores hits
    EXPECT_EQ(health->CurrentHp, lying - 4);
    engine.runFor(0.9);
    EXPECT_NE(animState("Enemy"), "StandUp");
    engine.runFor(0.2);
    EXPECT_EQ(animState("Enemy"), "StandUp");
    engine.runFor(1.1);
    EXPECT_EQ(e->enemyState, UNITSTATE::IDLE);
}

TEST_F(HitArena, AHitThatEmptiesTheHealthPlaysItsEffectsButNoReaction) {
    standing();
    health->CurrentHp = 5;
    log::Capture cap;
    e->Hit(attack(5, true));
    EXPECT_TRUE(heard(cap, "PunchHit2"));
    EXPECT_TRUE(e->isDead);
    EXPECT_EQ(e->enemyState, UNITSTATE::DEATH);  // no knock-down, no hit reaction
    engine.runFor(0.3);
    EXPECT_NEAR(x("Enemy"), 0.0f, 0.05f);
    EXPECT_EQ(animState("Enemy"), "Death");
}

}  // namespace
