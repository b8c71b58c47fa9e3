// A boss: he goes down only at the end of a series of knock-down blows, fights through blows
// that do not make him flinch, charges a fighter who keeps away, and is enraged at low health.
#include "EnemyArena.h"

#include "actors/BossPattern.h"

using namespace bb;
using namespace bb::test;

namespace {

// The pointers belong to the arena last built, so after reset() a test must build again before it
// uses them.
struct Boss : EnemyArena {
    EnemyAI* boss = nullptr;
    BossPattern* pattern = nullptr;
    /// The boss at x = 0 with a fighter at `fighterX`; `ai` and `bossPattern` override fields.
    void build(float fighterX, const nlohmann::json& ai, const nlohmann::json& bossPattern = {}) {
        nlohmann::json unit = enemyJson("Boss", 0, 0, ai);
        nlohmann::json p = {{"type", "BossPattern"},
                            {"chargeAttack", enemyAttack("Charge", 0.8f, 9)},
                            {"chargeMinDistance", 3.5},
                            {"chargeMaxDistance", 8},
                            {"chargeCooldown", 0.5}};
        p["chargeAttack"]["knockDown"] = true;
        // An override replaces the whole value of its key: a chargeAttack given here also loses
        // the knockDown set above. The default argument is a null json, over which the loop runs
        // zero times.
        for (auto it = bossPattern.begin(); it != bossPattern.end(); ++it) p[it.key()] = it.value();
        unit["components"].push_back(p);
        EnemyArena::build(fighterX, {unit});
        boss = ai_("Boss");
        pattern = boss->gameObject().getComponent<BossPattern>();
    }
    EnemyAI* ai_(const char* name) { return ai(name); }
};

TEST_F(Boss, GoesDownOnlyAtTheEndOfASeriesOfKnockDownBlows) {
    struct Blow {
        double after;  ///< seconds after the previous blow
        UNITSTATE then;
    };
    // The blows fall at 0, 0.5 and 1.0 s, all within the 2 s series, so the third reaches
    // knockDownsToFall and fells him while the first two only make him flinch.
    const Blow blows[] = {{0, UNITSTATE::HIT}, {0.5, UNITSTATE::HIT}, {0.5, UNITSTATE::KNOCKDOWN}};
    build(1.0f, {{"sightDistance", 0.5}, {"knockDownsToFall", 3}, {"knockDownSeriesTime", 2.0}});
    for (const Blow& b : blows) {
        engine.runFor(b.after);
        boss->Hit(attack(1, true));
        EXPECT_EQ(boss->enemyState, b.then) << "blow after " << b.after << " s";
    }
    // A pause longer than the series starts the count again.
    reset();
    // Two blows are now enough, but 2.5 s pass between them. Were the first still counted, the
    // second would bring KNOCKDOWN; HIT shows that it counts as the first of a new series.
    build(1.0f, {{"sightDistance", 0.5}, {"knockDownsToFall", 2}, {"knockDownSeriesTime", 2.0}});
    boss->Hit(attack(1, true));
    engine.runFor(2.5);
    boss->Hit(attack(1, true));
    EXPECT_EQ(boss->enemyState, UNITSTATE::HIT) << "the series started anew";
}

TEST_F(Boss, FightsThroughTheBlowsThatDoNotMakeHimFlinch) {
    // With flinchChance 0 a plain blow takes its 5 health but leaves the attack running.
    // knockDownsToFall is not set here, and a single knock-down blow fells him.
    build(1.0f, {{"sightDistance", 0.5}, {"flinchChance", 0}, {"AttackList", {enemyAttack("Punch1", 0.6f, 3)}}});
    boss->ATTACK();
    ASSERT_EQ(boss->enemyState, UNITSTATE::ATTACK);
    auto* health = boss->gameObject().getComponent<HealthSystem>();
    const float before = health->CurrentHp;
    boss->Hit(attack(5));
    EXPECT_EQ(boss->enemyState, UNITSTATE::ATTACK) << "his attack goes on";
    EXPECT_EQ(health->CurrentHp, before - 5) << "the blow still hurts";
    boss->Hit(attack(1, true));
    EXPECT_EQ(boss->enemyState, UNITSTATE::KNOCKDOWN) << "a knock-down blow is no plain blow";
}

TEST_F(Boss, ChargesAFighterInLineWhoKeepsAwayAndNotOneBesideHim) {
    struct Case {
        const char* name;
        float fighterX, fighterZ;
        bool charges;
    };
    // No charge distances are given below, so these cases test BossPattern's own defaults and not
    // the 3.5 and 8 of the fixture's build.
    const Case cases[] = {{"in line at 5 m", 5.0f, 0, true},
                          {"too close", 2.0f, 0, false},
                          {"too far", 12.0f, 0, false},
                          {"out of line", 5.0f, 2.5f, false}};
    for (const Case& c : cases) {
        reset();
        // Sight reaches 20, beyond the farthest fighter at 12, so it is not lack of sight that
        // stops the charge there. STANDSTILL keeps him from walking up, which lets his x position
        // tell a dash from no dash.
        nlohmann::json unit = enemyJson("Boss", 0, 0, {{"sightDistance", 20}, {"enemyTactic", "STANDSTILL"}});
        unit["components"].push_back({{"type", "BossPattern"},
                                      {"chargeAttack", enemyAttack("Charge", 0.8f, 9)},
                                      {"chargeCooldown", 0.5}});
        // Called on the base class because the fixture's own build has no parameter for the
        // fighter's z, which the "out of line" case needs.
        EnemyArena::build(c.fighterX, {unit}, c.fighterZ);
        boss = ai("Boss");
        engine.runFor(1.5);
        EXPECT_EQ(fighter->hits.size(), c.charges ? 1u : 0u) << c.name;
        if (c.charges) {
            EXPECT_EQ(fighter->hits[0]->animTrigger, "Charge") << c.name;
            EXPECT_GT(boss->transform().position().x, 2.0f) << c.name << ": he dashed down the street";
        } else {
            EXPECT_LT(boss->transform().position().x, 0.5f) << c.name;
        }
    }
}

TEST_F(Boss, IsEnragedBelowHisPhaseTwoHealth) {
    build(2.5f, {{"sightDistance", 0.5}, {"attackInterval", 1.0}, {"walkSpeed", 2.0}, {"defendChance", 10}},
          {{"phaseTwoHealth", 0.5}, {"phaseTwoAttackRate", 0.6}, {"phaseTwoSpeed", 1.25}, {"phaseTwoDefend", 15}});
    auto* health = boss->gameObject().getComponent<HealthSystem>();
    log::Capture cap;
    // The first loss leaves 60% of his health and the second 40%, one on each side of the
    // phaseTwoHealth of 0.5.
    health->SubstractHealth(health->MaxHp * 0.4f);
    engine.runFrames(2);
    EXPECT_FALSE(pattern->phaseTwo) << "above half";
    health->SubstractHealth(health->MaxHp * 0.2f);
    engine.runFrames(2);
    ASSERT_TRUE(pattern->phaseTwo);
    // The interval and the speed are multiplied, 1.0 x 0.6 = 0.6 and 2.0 x 1.25 = 2.5, while the
    // defence is added to, 10 + 15 = 25.
    EXPECT_FLOAT_EQ(boss->attackInterval, 0.6f);
    EXPECT_FLOAT_EQ(boss->walkSpeed, 2.5f);
    EXPECT_FLOAT_EQ(boss->defendChance, 25.0f);
    EXPECT_TRUE(cap.contains("enraged"));
    // His health is still low in these frames; a second enragement would bring the interval down
    // to 0.36.
    engine.runFrames(5);
    EXPECT_FLOAT_EQ(boss->attackInterval, 0.6f) << "once";
}

}  // namespace
