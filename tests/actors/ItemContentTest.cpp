// The item, effect and level-service templates: each loads, effects remove themselves, and
// the weapons, breakables and pool say what the game relies on.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "actors/BreakableObject.h"
#include "actors/HealthPickup.h"
#include "actors/Projectile.h"
#include "base/ObjectPool.h"
#include "actors/TimeToLive.h"
#include "actors/WeaponPickup.h"
#include "level/TriggerCheck.h"
#include "data/Resources.h"

namespace bb::test {
namespace {

// Builds the named template and attaches it to the scene as a second step. A failed build records
// a failure with the loader's first error and returns null without stopping the test, so a caller
// that goes on to use the object needs its own ASSERT.
GameObject* spawn(const char* name) {
    std::vector<std::string> errors;
    GameObject* o = SceneLoader::buildTemplate(Engine::get().scene(), name, nullptr, errors);
    EXPECT_NE(o, nullptr) << name << ": " << (errors.empty() ? "" : errors[0]);
    if (o) Engine::get().scene().attach(o);
    return o;
}

using ItemContent = ItemsFixture;

TEST_F(ItemContent, EffectsAndRemainsRemoveThemselvesWithinThreeSeconds) {
    for (const char* name : {"HitEffect", "PickupSparkle", "HealEffect", "ThrowPuff", "BatBroken", "PipeBroken",
                             "BottleBroken", "CrateDebris", "BinDebris"}) {
        GameObject* o = spawn(name);
        ASSERT_NE(o, nullptr);
        auto* ttl = o->getComponent<TimeToLive>();
        ASSERT_NE(ttl, nullptr) << name;
        // The ceiling of 3.0 s fits the run of 3.1 s below: an effect with the longest allowed
        // life is due 0.1 s before the count.
        EXPECT_LE(ttl->LifeTime, 3.0f) << name;
    }
    engine.runFor(3.1);
    // Four of the nine names are counted after the run; for the other five the test rests on the
    // LifeTime limit alone.
    for (const char* name : {"HitEffect", "PickupSparkle", "BatBroken", "CrateDebris"}) EXPECT_EQ(count(name), 0) << name;
}

TEST_F(ItemContent, TheThreeWeaponsWearAsTheyShouldAndTheThrowerHasAMarker) {
    struct Case {
        const char* pickup;
        DEGENERATETYPE wear;
        const char* trigger;
        const char* hand;
    };
    const Case cases[] = {{"PickupBat", DEGENERATETYPE::DEGENERATEONHIT, "WeaponAttack", "BatInHand"},
                          {"PickupPipe", DEGENERATETYPE::DEGENERATEONUSE, "WeaponAttack", "PipeInHand"},
                          {"PickupBottles", DEGENERATETYPE::DEGENERATEONUSE, "Throw", "BottlesInHand"}};
    for (const Case& c : cases) {
        GameObject* o = spawn(c.pickup);
        ASSERT_NE(o, nullptr);
        const WeaponRef w = o->getComponent<WeaponPickup>()->weapon;
        SCOPED_TRACE(c.pickup);
        EXPECT_EQ(w->degenerateType, c.wear);
        EXPECT_EQ(w->damageObject->animTrigger, c.trigger);
        EXPECT_EQ(w->playerHandPrefab.name, c.hand);
        EXPECT_TRUE(w->WeaponEndState);
        EXPECT_FALSE(w->breakSound.empty());
        // Two is the smallest count that passes. With 1, a weapon breaks after its first swing.
        EXPECT_GT(w->timesToUse, 1);
        EXPECT_GT(w->damageObject->damage, 0);
    }
    // A throw needs two more templates: the one in the hand, with the marker somewhere in its
    // tree, and the flying bottle, which carries its own damage and a limited life.
    GameObject* hand = spawn("BottlesInHand");
    EXPECT_NE(hand->getComponentInChildren<ProjectileSpawnPos>(), nullptr);
    GameObject* bottle = spawn("Projectile");
    ASSERT_NE(bottle->getComponent<Projectile>(), nullptr);
    EXPECT_GT(bottle->getComponent<Projectile>()->damage->damage, 0);
    EXPECT_NE(bottle->getComponent<TimeToLive>(), nullptr);
}

TEST_F(ItemContent, CratesDropWeaponsAndBinsDropHealth) {
    GameObject* crate = spawn("BreakableCrate");
    GameObject* bin = spawn("BreakableBin");
    ASSERT_TRUE(crate && bin);
    auto* c = crate->getComponent<BreakableObject>();
    auto* b = bin->getComponent<BreakableObject>();
    ASSERT_TRUE(c && b);
    EXPECT_FALSE(c->havehealth);
    EXPECT_EQ(c->spawnItem.size(), 3u);
    EXPECT_TRUE(b->havehealth);
    EXPECT_EQ(b->health.name, "PickupHealth");
    // The bin refers to its item by name only, so the template of that name is built as well to
    // show that the reference leads to a health item that restores something.
    GameObject* health = spawn("PickupHealth");
    EXPECT_GT(health->getComponent<HealthPickup>()->RestoreHP, 0);
}

TEST_F(ItemContent, ThePoolHoldsCopiesOfEveryTagTheGameAsksFor) {
    ASSERT_NE(spawn("ObjectPool"), nullptr);
    // The pool's instance and dictionary are read only after a frame has run, which gives its
    // start hooks their turn.
    engine.runFrames(1);
    ASSERT_NE(ObjectPool::instance, nullptr);
    for (std::string_view tag : ObjectPool::requestedTags) {
        const auto it = ObjectPool::instance->poolDictionary.find(std::string(tag));
        // This has to be an ASSERT, because the next line reads through the iterator and must not
        // do so at end().
        ASSERT_NE(it, ObjectPool::instance->poolDictionary.end()) << tag;
        EXPECT_FALSE(it->second.empty()) << tag;
    }
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
    GameObject* fireball = ObjectPool::instance->SpawnFromPool("FireBall", {0, 1, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(fireball, nullptr);
    // The pool's tag and the object's tag are separate names: the copy asked for as "FireBall"
    // carries "Beam".
    EXPECT_TRUE(fireball->compareTag("Beam"));
}

TEST_F(ItemContent, TheServicesTheBootstrapSpawnsExist) {
    // This asks only whether the templates exist; none of them is built, so their content is not
    // covered here.
    for (const char* name : {"AudioPlayer", "InputManager", "UI", "GameCamera"}) EXPECT_TRUE(Resources::hasTemplate(name)) << name;
}

// Every fighter of the shop picks up coins and frees the girl (the trigger), and wears the ring
// that tells it from the enemies: what one fighter lacks, a player who buys it loses.
TEST_F(ItemContent, EveryFighterOfTheShopPicksUpAndWearsTheRing) {
    for (const char* name : {"FighterKenta", "FighterBoris", "FighterMira", "FighterDozer"}) {
        GameObject* o = spawn(name);
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->compareTag("Player")) << name;
        auto* trigger = o->getComponent<TriggerCheck>();
        ASSERT_NE(trigger, nullptr) << name;
        EXPECT_TRUE(bool(trigger->pickupEffect)) << name;
        EXPECT_NE(o->transform().find("PlayerRing"), nullptr) << name;
    }
}

}  // namespace
}  // namespace bb::test
