// The moves of the enemies of the later belts, each beside the unit's EnemyAI: the knife
// fighter's dash, the heavy's charge, the thrower's bottles and a boss's rage at half health.
#include <cmath>

#include "EnemyArena.h"
#include "actors/EnemyCharge.h"
#include "actors/EnemyLunge.h"
#include "actors/EnemyRage.h"
#include "actors/EnemyThrower.h"
#include "actors/Projectile.h"

using namespace bb;
using namespace bb::test;

namespace {

// The unit never attacks normally in these tests (a huge interval), so every hit is the move's.
nlohmann::json withMove(nlohmann::json unit, nlohmann::json move, const nlohmann::json& ai = {}) {
    // The reference points into the components array, so each write through it has to come before
    // the push_back below, which may move the elements.
    nlohmann::json& fields = unit["components"][0];
    fields["attackInterval"] = 1000;
    fields["walkSpeed"] = 0.0001;  // stands its ground: the move alone brings it in
    fields["walkBackwardSpeed"] = 0.0001;
    // The caller's fields are written last and win over the defaults above: the boss test passes
    // walkSpeed 2.0 and so replaces 0.0001.
    for (auto it = ai.begin(); it != ai.end(); ++it) fields[it.key()] = it.value();
    unit["components"].push_back(std::move(move));
    return unit;
}

// An attack record that differs between moves only in its damage and in whether it floors the
// fighter, so a test can tell whose hit arrived by the damage alone.
nlohmann::json cut(float damage, bool knockDown = false) {
    nlohmann::json a = enemyAttack("Punch2", 0.5f, damage);
    a["knockDown"] = knockDown;
    return a;
}

// The fighter's offset from a knife fighter at the origin, dx along the street and dz in depth,
// and whether a dash is expected from there.
struct LungeCase {
    float dx, dz;
    bool dashes;
};

class Lunges : public EnemyArena, public ::testing::WithParamInterface<LungeCase> {};

TEST_P(Lunges, ComeFromTheBandAlongTheStreetOnly) {
    const LungeCase c = GetParam();
    nlohmann::json move = {{"type", "EnemyLunge"}, {"lunge", cut(8)}, {"minDistance", 2.2}, {"maxDistance", 4.5},
                           {"cooldown", 5}, {"lungeSFX", "KnifeSlash"}};
    log::Capture cap;
    build(c.dx, {withMove(enemyJson("Knife", 0), move)}, c.dz);
    ai("Knife")->gameObject().getComponent<EnemyLunge>()->lastLungeTime = -100;  // one dash due now, the next in 5 s
    // Long enough for one dash and its cut, yet far below the 5 s cooldown, so the count below is
    // exactly one or zero.
    engine.runFor(0.6);
    EXPECT_EQ(heard(cap, "KnifeSlash"), c.dashes) << "dx " << c.dx << " dz " << c.dz;
    EXPECT_EQ(fighter->hits.size(), c.dashes ? 1u : 0u);
    if (c.dashes) {
        ASSERT_FALSE(fighter->hits.empty());
        EXPECT_FLOAT_EQ(fighter->hits[0]->damage, 8) << "the dash's own cut";
    }
}

// With a band of 2.2 to 4.5, the second case dashes towards -x from 4.0 with a small depth offset.
// 1.5 and 6.0 fall outside the band, and the last case has a valid 3.0 along the street but fails
// on its depth of 1.2.
INSTANTIATE_TEST_SUITE_P(Bands, Lunges,
                         ::testing::Values(LungeCase{3.0f, 0.0f, true}, LungeCase{-4.0f, 0.5f, true},
                                           LungeCase{1.5f, 0.0f, false},   // inside arm's reach
                                           LungeCase{6.0f, 0.0f, false},   // too far
                                           LungeCase{3.0f, 1.2f, false})); // out of line

TEST_F(EnemyArena, AKnifeFighterSpringsBackOutAfterItsCutAndWaitsItsCooldown) {
    nlohmann::json move = {{"type", "EnemyLunge"}, {"lunge", cut(8)}, {"cooldown", 3}, {"minDistance", 1.5},
                           {"hopBackSpeed", 4}, {"hopBackTime", 0.3}};
    build(3.5f, {withMove(enemyJson("Knife", 0), move)});
    // Stops 0.1 s short of the 3 s cooldown. The next run ends at 3.5 s, which leaves about half a
    // second for the dash and its cut.
    engine.runFor(2.9);
    EXPECT_TRUE(fighter->hits.empty()) << "the first dash waits a cooldown";
    engine.runFor(0.6);
    ASSERT_EQ(fighter->hits.size(), 1u);
    const float afterCut = x("Knife");
    EXPECT_GT(afterCut, 2.0f) << "dashed in";
    engine.runFor(0.8);
    // Springing back at 4 m/s for 0.3 s covers about 1.2 m, so the check asks for half of that.
    EXPECT_LT(x("Knife"), afterCut - 0.6f) << "sprang back out";
    EXPECT_NE(ai("Knife")->enemyState, UNITSTATE::ATTACK) << "back under its AI";
    // The clock ends at 5.8 s. The first dash began at about 3 s, so the next is not due before
    // about 6 s.
    engine.runFor(1.5);
    EXPECT_EQ(fighter->hits.size(), 1u) << "no second dash within the cooldown";
}

TEST_F(EnemyArena, AHitDuringTheDashEndsItWithoutACut) {
    nlohmann::json move = {{"type", "EnemyLunge"}, {"lunge", cut(8)}, {"cooldown", 1}, {"lungeTime", 0.35}};
    build(4.4f, {withMove(enemyJson("Knife", 0), move)});
    // The cooldown of 1 s has just run out and the dash lasts 0.35 s, so this moment falls inside
    // it. The 0.8 s after the hit end at 1.85 s, before another dash could be due, so an empty hit
    // list speaks for the interrupted one.
    engine.runFor(1.05);
    ASSERT_EQ(ai("Knife")->enemyState, UNITSTATE::ATTACK) << "dashing";
    ai("Knife")->Hit(attack(1));
    engine.runFor(0.8);
    EXPECT_TRUE(fighter->hits.empty());
}

TEST_F(EnemyArena, AChargeKnocksDownWhoeverStaysInItsLineAndMissesWhoStepsAside) {
    nlohmann::json move = {{"type", "EnemyCharge"}, {"charge", cut(11, true)}, {"cooldown", 0}, {"windUpTime", 0.6},
                           {"chargeSpeed", 8}, {"windedTime", 1.0}, {"windUpSFX", "ChargeRoar"}};
    for (bool stepAside : {false, true}) {
        SCOPED_TRACE(stepAside ? "stepping aside" : "standing");
        reset();
        log::Capture cap;
        build(5.0f, {withMove(enemyJson("Heavy", 0, 0, {}, 0.4f), move)});
        // Half of the 0.6 s wind-up; with no cooldown the charge begins at once.
        engine.runFor(0.3);
        ASSERT_EQ(ai("Heavy")->enemyState, UNITSTATE::ATTACK) << "braced";
        EXPECT_TRUE(heard(cap, "ChargeRoar")) << "the roar warns first";
        EXPECT_TRUE(fighter->hits.empty()) << "nothing lands during the wind-up";
        // The step of 2 m in depth comes while the heavy is still braced. The miss shows that the
        // run does not follow a fighter who moves this late.
        if (stepAside) player()->transform().setPosition({5.0f, 0, 2.0f});
        // 0.3 s of wind-up remain, then 5 m at 8 m/s take about 0.63 s. The run is over by the end
        // of this wait, but the 1 s of standing winded is not, so the state is still ATTACK.
        engine.runFor(1.2);
        if (stepAside) {
            EXPECT_TRUE(fighter->hits.empty());
            EXPECT_GT(x("Heavy"), 5.5f) << "ran on along its line past the fighter";
        } else {
            ASSERT_EQ(fighter->hits.size(), 1u);
            EXPECT_TRUE(fighter->hits[0]->knockDown);
            EXPECT_EQ(fighter->hits[0]->inflictor.get(), &ai("Heavy")->gameObject());
        }
        EXPECT_EQ(ai("Heavy")->enemyState, UNITSTATE::ATTACK) << "stands winded after the run";
        engine.runFor(1.2);
        EXPECT_NE(ai("Heavy")->enemyState, UNITSTATE::ATTACK) << "back under its AI";
    }
}

// The fighter stands 1.2 m away and the cooldown is 0, so closeness alone holds the charge back. A
// retreatSpeed of 0 means no leap, and then no hit may come.
TEST_F(EnemyArena, OnlyAChargerThatCanRetreatChargesFromUpClose) {
    for (float retreat : {0.0f, 6.0f}) {
        SCOPED_TRACE(retreat > 0 ? "retreats" : "does not retreat");
        reset();
        nlohmann::json move = {{"type", "EnemyCharge"}, {"charge", cut(11, true)}, {"cooldown", 0}, {"retreatSpeed", retreat},
                               {"retreatTime", 0.5}, {"windUpTime", 0.3}, {"chargeSpeed", 8}};
        build(1.2f, {withMove(enemyJson("Boss", 0, 0, {}, 0.4f), move)});
        // 0.4 s at 6 m/s carry the boss about 2.4 m back, past the -2.0 checked below.
        engine.runFor(0.4);
        if (retreat > 0) {
            EXPECT_LT(x("Boss"), -2.0f) << "leapt back out of the fight";
        }
        // The full leap of 0.5 s opens the gap to about 1.2 + 3 = 4.2 m. After 0.3 s of wind-up
        // the run needs about 0.53 s, so the hit lands near 1.33 s of the 1.4 s simulated.
        engine.runFor(1.0);
        EXPECT_EQ(fighter->hits.size(), retreat > 0 ? 1u : 0u);
    }
}

TEST_F(EnemyArena, AThrowerHoldsItsDistanceAndItsBottleHitsTheFighterOnly) {
    nlohmann::json move = {{"type", "EnemyThrower"}, {"projectile", "EnemyBottle"}, {"throwInterval", 5}, {"windUpTime", 0.3},
                           {"throwSFX", "BottleThrow"}};
    log::Capture cap;
    // The bystander stands halfway along the bottle's path, and its AI is off so that it stays
    // there.
    build(-6.0f, {withMove(enemyJson("Bottler", 0), move), enemyJson("Bystander", -3.0f, 0, {{"enableAI", false}})});
    // Plays the part of the group's tactics; the thrower has to overrule it.
    ai("Bottler")->SetEnemyTactic(ENEMYTACTIC::ENGAGE);
    ai("Bottler")->gameObject().getComponent<EnemyThrower>()->lastThrowTime = -100;  // one throw due now, the next in 5 s
    // The wind-up ends at 0.3 s, so the bottle has flown for only about 0.1 s and is still in the
    // scene to be found.
    engine.runFor(0.4);
    EXPECT_EQ(ai("Bottler")->enemyTactic, ENEMYTACTIC::KEEPFARDISTANCE) << "whatever the group's tactics say";
    EXPECT_TRUE(heard(cap, "BottleThrow"));
    auto bottle = engine.scene().findObjectsOfType<Projectile>();
    ASSERT_EQ(bottle.size(), 1u);
    EXPECT_LT(bottle[0]->transform().position().x, 0) << "thrown towards the fighter at -x";
    engine.runFor(1.0);
    ASSERT_EQ(fighter->hits.size(), 1u) << "through the other enemy, onto the fighter";
    EXPECT_EQ(fighter->hits[0]->inflictor.get(), &ai("Bottler")->gameObject()) << "so a guard facing the thrower blocks it";
    EXPECT_EQ(ai("Bystander")->gameObject().getComponent<HealthSystem>()->CurrentHp, 50);
}

TEST_F(EnemyArena, ABossRagesOnceAtHalfHealth) {
    // Ordinary values replace the near-zero speed and the huge interval, so the factors give plain
    // results: 2.0 * 1.5 = 3.0, 1.0 * 0.5 = 0.5, and a charge cooldown of 4 * 0.5 = 2.
    nlohmann::json unit = withMove(enemyJson("Boss", 0), {{"type", "EnemyCharge"}, {"cooldown", 4}},
                                   {{"walkSpeed", 2.0}, {"attackInterval", 1.0}});
    unit["components"].push_back({{"type", "EnemyRage"}, {"healthFraction", 0.5}, {"speedFactor", 1.5}, {"tempoFactor", 0.5},
                                  {"rageSFX", "BossRoar"}});
    log::Capture cap;
    build(8.0f, {unit});
    EnemyAI* boss = ai("Boss");
    auto* health = boss->gameObject().getComponent<HealthSystem>();
    health->SubstractHealth(24);  // 26 of 50 left
    engine.runFrames(2);
    EXPECT_FALSE(heard(cap, "BossRoar")) << "above half";
    // 25 of 50 is exactly the fraction 0.5, so reaching the threshold is enough; 26 of 50 was
    // 0.52.
    health->SubstractHealth(1);
    engine.runFrames(2);
    EXPECT_TRUE(heard(cap, "BossRoar"));
    EXPECT_FLOAT_EQ(boss->walkSpeed, 3.0f);
    EXPECT_FLOAT_EQ(boss->attackInterval, 0.5f);
    EXPECT_FLOAT_EQ(boss->gameObject().getComponent<EnemyCharge>()->cooldown, 2.0f);
    // A second rage would multiply again and give a walk speed of 4.5.
    health->SubstractHealth(10);
    engine.runFrames(2);
    EXPECT_FLOAT_EQ(boss->walkSpeed, 3.0f) << "once only";
}

}  // namespace
