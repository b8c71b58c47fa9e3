// Death: once, with its reaction, out of the hit boxes and the registry, announced to the
// wave system and the fight, and removed after the blink.
#include "EnemyArena.h"

#include <vector>

using namespace bb;
using namespace bb::test;

namespace {

// Adds a recorder for the destroy event to the arena. Tests that care about announcements call
// listen before the kill; for the others sub stays 0 and the list stays empty.
struct Death : EnemyArena {
    std::vector<GameObject*> destroyed;
    EnemyActions::UnitEventHandler::Id sub = 0;
    void listen() {
        sub = EnemyActions::OnUnitDestroy.subscribe([this](GameObject* g) { destroyed.push_back(g); });
    }
    void TearDown() override {
        // The event is static and outlives the fixture, while the handler holds this; left
        // subscribed, it would write into a dead object during a later test.
        EnemyActions::OnUnitDestroy.unsubscribe(sub);
        EnemyArena::TearDown();
    }
};

// Strikes the same unit three times in one frame, checks the immediate effects, then follows the
// body until it is removed. The second enemy shows that only the dead one leaves the registry.
TEST_F(Death, AKilledEnemyIsAnnouncedOnceAndLeavesTheFight) {
    listen();
    build(1.0f, {enemyJson("Enemy", 0, 0, {{"enemyTactic", "STANDSTILL"}, {"attackInterval", 100}}),
                 enemyJson("Other", 6, 0, {{"attackInterval", 100}})});
    EnemyAI* e = ai("Enemy");
    GameObject* unit = &e->gameObject();
    log::Capture cap;
    // 60 damage against 50 health kills at once.
    e->Hit(attack(60));
    e->Hit(attack(5));  // further blows at 0 and the repeated "Death" change nothing
    unit->getComponent<HealthSystem>()->SubstractHealth(1);

    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0], unit);
    EXPECT_TRUE(EnemyAI::isdead);
    EXPECT_TRUE(e->isDead);
    EXPECT_FALSE(e->enableAI);
    EXPECT_EQ(unit->layer, 0);
    EXPECT_TRUE(heard(cap, "EnemyDeath"));
    ASSERT_EQ(EnemyManager::enemyList.size(), 1u);
    EXPECT_EQ(EnemyManager::enemyList[0].get(), &ai("Other")->gameObject());

    // The fighter's blows no longer find it; it keeps its death pose while it blinks away.
    engine.runFor(1.0);
    EXPECT_EQ(animState("Enemy"), "Death");
    EXPECT_NEAR(x("Enemy"), 0.0f, 0.05f);
    // This makes 3.9 seconds since the kill, with the body still there; the next 0.2 passes 4
    // seconds, by which time it must be gone.
    engine.runFor(2.9);
    EXPECT_NE(engine.scene().find("Enemy", true), nullptr);
    engine.runFor(0.2);
    EXPECT_EQ(engine.scene().find("Enemy", true), nullptr);
}

// The enemy must be lying before the killing blow, so the first hit only knocks it down and costs
// 1 health.
TEST_F(Death, KilledWhileLyingItPlaysTheGroundHitAndStaysDown) {
    listen();
    build(2.5f, {enemyJson("Enemy", 0, 0, {{"enemyTactic", "STANDSTILL"}, {"KnockdownTimeout", 1.0}})});
    EnemyAI* e = ai("Enemy");
    e->Hit(attack(1, true));
    // The cap of 200 frames turns an enemy that never lands into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 200 && e->enemyState != UNITSTATE::KNOCKDOWNGROUNDED; ++i) engine.runFrames(1);
    ASSERT_EQ(e->enemyState, UNITSTATE::KNOCKDOWNGROUNDED);
    // Opened after the knockdown, so only sounds of the killing blow are searched.
    log::Capture cap;
    auto punch = attack(100);
    punch->isGroundAttack = true;
    e->Hit(punch);
    EXPECT_TRUE(heard(cap, "EnemyGroundPunchHit"));
    EXPECT_EQ(destroyed.size(), 1u);
    engine.runFor(0.1);
    EXPECT_EQ(animState("Enemy"), "GroundHit");
    // Longer than the KnockdownTimeout of 1.0, so an enemy still due to get up would have started
    // by now.
    engine.runFor(1.5);
    EXPECT_NE(animState("Enemy"), "StandUp");
    EXPECT_EQ(destroyed.size(), 1u);
}

// A spawnChance of 100 makes each roll a drop, so a second roll on the repeated damage would show
// as a second HealthPack.
TEST_F(Death, ADeathRollsTheItemDropOnce) {
    nlohmann::json unit = enemyJson("Enemy", 0, 0, {{"enemyTactic", "STANDSTILL"}});
    unit["components"].push_back({{"type", "spawnitemsinenemy"}, {"Spawnitems", {"PickupHealth"}}, {"spawnChance", 100}});
    build(2.5f, {unit});
    ASSERT_EQ(engine.scene().find("HealthPack"), nullptr);
    ai("Enemy")->Hit(attack(60));
    ai("Enemy")->gameObject().getComponent<HealthSystem>()->SubstractHealth(5);
    int drops = 0;
    for (GameObject* o : engine.scene().objects()) drops += o->name == "HealthPack";
    EXPECT_EQ(drops, 1);
}

// The listener count also confirms that earlier tests unsubscribed; the death must then complete
// with nobody to tell.
TEST_F(Death, WithoutAListenerNothingIsCounted) {
    build(2.5f, {enemyJson("Enemy", 0)});
    ASSERT_EQ(EnemyActions::OnUnitDestroy.listenerCount(), 0u);
    ai("Enemy")->Hit(attack(60));
    EXPECT_TRUE(ai("Enemy")->isDead);
}

}  // namespace
