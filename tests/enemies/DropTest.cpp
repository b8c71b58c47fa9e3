// Items that units and scenery leave behind: an enemy's drop by chance, the item a unit
// leaves on "Death", and what a breakable crate or bin drops by its draw and the player's
// owned weapons.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "enemies/BreakableObject.h"
#include "enemies/spawnitemsinenemy.h"
#include "scene/Layers.h"
#include "physics/Rigidbody.h"

namespace bb::test {
namespace {

using Drops = ItemsFixture;

TEST_F(Drops, AnEnemyDropsByItsChanceThrownUpFromWhereItFell) {
    struct Case {
        float chance;
        int drops;  ///< of 20 deaths
    };
    // Chances of 100 and 0 leave nothing to luck, so the counts can be exact.
    for (const Case c : {Case{100, 20}, Case{0, 0}}) {
        reset();
        build({object("Thug", {3, 0, 1},
                      {{{"type", "spawnitemsinenemy"}, {"Spawnitems", {"PickupHealth"}}, {"spawnChance", c.chance}}}, "Enemy")});
        auto* drop = get<spawnitemsinenemy>("Thug");
        // No frame runs between the deaths and the checks, so the items have not moved or lost
        // speed and can be compared exactly with the spawn point and the throw.
        for (int i = 0; i < 20; ++i) drop->instantiateitems();
        SCOPED_TRACE(c.chance);
        EXPECT_EQ(count("HealthPack"), c.drops);
        // With chance 0 there is no item, and only the count is checked.
        if (GameObject* item = engine.scene().find("HealthPack")) {
            EXPECT_EQ(item->transform().position(), glm::vec3(3, 0, 1));
            EXPECT_EQ(item->getComponent<Rigidbody>()->velocity(), glm::vec3(0, 8, 0));
        }
    }
}

TEST_F(Drops, EveryEntryOfTheDropListCanDropAndAnEmptyListDropsNothing) {
    // Neither unit sets a spawnChance, and the total below shows that by default each death drops
    // something as long as the list has entries.
    build({object("Thug", {0, 0, 0}, {{{"type", "spawnitemsinenemy"}, {"Spawnitems", {"PickupHealth", "PickupBat"}}}}, "Enemy"),
           object("Kicker", {0, 0, 0}, {{{"type", "spawnitemsinenemy"}}}, "Enemy")});
    for (int i = 0; i < 30; ++i) {
        get<spawnitemsinenemy>("Thug")->instantiateitems();
        get<spawnitemsinenemy>("Kicker")->instantiateitems();
    }
    // With an even draw, the chance that one of the two entries never comes up in 30 drops is 2 /
    // 2^30, about 1 in 537 million.
    EXPECT_GT(count("HealthPack"), 0);
    EXPECT_GT(count("Bat"), 0);
    // One item for each of Thug's 30 deaths; the calls on Kicker, whose list is empty, add
    // nothing.
    EXPECT_EQ(count("HealthPack") + count("Bat"), 30);
}

TEST_F(Drops, AUnitLeavesItsItemAboveItAndThrowsItUpAtTheNextStep) {
    build({object("Barrel", {2, 0, 0}, {{{"type", "SpawnItemOnDestroy"}, {"itemToSpawn", "PickupHealth"}, {"spawnUpForce", 5}}}),
           object("Box", {6, 0, 0}, {{{"type", "SpawnItemOnDestroy"}}})});
    find("Barrel")->sendMessage("Death");
    find("Box")->sendMessage("Death");  // nothing to leave
    GameObject* item = engine.scene().find("HealthPack");
    ASSERT_NE(item, nullptr);
    // The item appears during the message itself, 1.5 above the unit's own position.
    EXPECT_EQ(item->transform().position(), glm::vec3(2, 1.5f, 0));
    EXPECT_EQ(count("HealthPack"), 1);
    // The throw is applied at a physics step, so some time must pass first. Gravity already slows
    // the item in that time, by roughly 0.5 in 0.05 s, hence a range below 5 instead of an exact
    // value.
    engine.runFor(0.05);
    const float vy = item->getComponent<Rigidbody>()->velocity().y;
    EXPECT_GT(vy, 4.0f);
    EXPECT_LE(vy, 5.0f);
}

nlohmann::json breakable(const std::string& name, float x, nlohmann::json fields) {
    fields["type"] = "BreakableObject";
    return object(name, {x, 0, 0}, {{{"type", "BoxCollider"}, {"size", {0.9, 0.9, 0.9}}, {"center", {0, 0.45, 0}}}, fields});
}

// The damage is 5 throughout; only the attacker varies, and it is null where the direction of the
// blow does not matter.
DamageObjectRef blowFrom(GameObject* attacker) {
    auto d = std::make_shared<DamageObject>(5, attacker);
    return d;
}

TEST_F(Drops, ACrateDropsByItsDrawOnlyWeaponsThePlayerOwnsAtIndexesOneAndTwo) {
    // Weapon2 is left unset and reads as 0, which the log line checked at the end confirms.
    Prefs::setInt("Weapon1", 1);  // the pipe is owned, the bottles are not
    build({breakable("Crate", 0,
                     {{"spawnItem", {"PickupBat", "PickupPipe", "PickupBottles", "PickupHealth"}}, {"destroyOnHit", false}})});
    auto* crate = get<BreakableObject>("Crate");
    // breakable() asks for no layer, so the component has to set it itself.
    EXPECT_EQ(crate->gameObject().layer, Layers::nameToLayer("DestroyableObject"));
    // In the order of the crate's spawnItem list, so a draw, a name and a column of the table
    // below share one index.
    const char* names[] = {"Bat", "Pipe", "Bottles", "HealthPack"};
    int seen[4] = {0, 0, 0, 0};
    for (int hit = 0; hit < 60; ++hit) {
        int before[4];
        // Dropped items stay in the scene, so each hit is judged by how much the counts grow.
        for (int i = 0; i < 4; ++i) before[i] = count(names[i]);
        crate->Hit(blowFrom(nullptr));
        // The crate keeps its last draw, which lets the test check each hit against the rule
        // without fixing the random numbers. The arrays here have four places, so a longer
        // spawnItem list needs larger ones.
        const int drawn = crate->randomnumber;
        ++seen[drawn];
        // 0 and 3 or more drop entry 0; 1 and 2 drop their own entry only when owned.
        const int expected[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}};
        // Draw 3 gives another bat and not the health pack, draw 1 the owned pipe, and draw 2
        // nothing, as the bottles are not owned.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(count(names[i]) - before[i], expected[drawn][i]) << "draw " << drawn << " item " << names[i];
    }
    // If the draws are even, a given number is missing from 60 hits with a chance of 0.75^60,
    // about 3 in 100 million.
    for (int i = 0; i < 4; ++i) EXPECT_GT(seen[i], 0) << "draw " << i << " never came up";
    EXPECT_TRUE(cap.contains("BreakableObject Crate: drew item 2, Weapon2 = 0"));
    EXPECT_TRUE(cap.contains("BreakableObject Crate: drew item 1, Weapon1 = 1"));
}

TEST_F(Drops, ABinWithHealthDropsTheHealthItemByChanceAndNeverAWeapon) {
    nlohmann::json fields = {{"spawnItem", {"PickupBat"}}, {"health", "PickupHealth"}, {"havehealth", true},
                             {"hitSFX", "MetalCrash"}};
    // A copy of the same settings with the chance at 0, so the chance is the only difference in
    // behaviour between the two bins.
    nlohmann::json never = fields;
    never["spawnChance"] = 0;
    build({breakable("Bin", 0, fields), breakable("EmptyBin", 10, never)});
    for (int hit = 0; hit < 10; ++hit) {
        get<BreakableObject>("Bin")->Hit(blowFrom(nullptr));
        get<BreakableObject>("EmptyBin")->Hit(blowFrom(nullptr));
    }
    EXPECT_EQ(count("HealthPack"), 10);
    // The bins stand at x 0 and 10, so the position tells which one an item came from.
    for (GameObject* o : engine.scene().objects()) {
        // rfind with position 0 matches only at the start of the name, so a copy with a suffix is
        // included.
        if (o->name.rfind("HealthPack", 0) == 0) {
            EXPECT_EQ(o->transform().position().x, 0);
        }
    }
    EXPECT_EQ(count("Bat"), 0);
    EXPECT_TRUE(heard("MetalCrash"));
    engine.runFrames(5);
}

TEST_F(Drops, RemainsFaceAwayFromTheBlowAndTheObjectGoesAtTheFirstHit) {
    struct Case {
        float attackerX;
        float forwardZ;
    };
    // The blow travels along x, but the remains end up facing along z, a quarter turn from it: a
    // hit from -2 gives forward z -1, a hit from 2 gives +1.
    for (const Case c : {Case{-2, -1}, Case{2, 1}}) {
        reset();
        build({breakable("Crate", 0, {{"destroyedGO", "CrateDebris"}, {"orientToImpactDir", true}, {"destroyOnHit", true}}),
               object("Fighter", {c.attackerX, 0, 0}, nlohmann::json::array(), "Player")});
        get<BreakableObject>("Crate")->Hit(blowFrom(find("Fighter")));
        // The remains are there as soon as Hit() returns, while the crate itself is only looked
        // for after the next frame.
        GameObject* remains = engine.scene().find("CrateDebris");
        ASSERT_NE(remains, nullptr);
        SCOPED_TRACE(c.attackerX);
        EXPECT_NEAR(remains->transform().forward().z, c.forwardZ, 1e-4f);
        engine.runFrames(1);
        EXPECT_EQ(find("Crate"), nullptr);
    }
}

}  // namespace
}  // namespace bb::test
