// Scenery that attacks break: what a crate or bin drops by its draw and the player's owned
// weapons, its sound, and the remains turned away from the blow.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "actors/BreakableObject.h"
#include "scene/Layers.h"

namespace bb::test {
namespace {

using Drops = ItemsFixture;

// The fields are taken by value, so adding the type leaves the caller's json as it was. The
// collider's centre at half its height makes the box stand on the ground, from y 0 to 0.9.
nlohmann::json breakable(const std::string& name, float x, nlohmann::json fields) {
    fields["type"] = "BreakableObject";
    return object(name, {x, 0, 0}, {{{"type", "BoxCollider"}, {"size", {0.9, 0.9, 0.9}}, {"center", {0, 0.45, 0}}}, fields});
}

DamageObjectRef blowFrom(GameObject* attacker) {
    auto d = std::make_shared<DamageObject>(5, attacker);
    return d;
}

TEST_F(Drops, ACrateDropsByItsDrawOnlyWeaponsThePlayerOwnsAtIndexesOneAndTwo) {
    Prefs::setInt("Weapon1", 1);  // the pipe is owned, the bottles are not
    // destroyOnHit is off so that one crate can take all 60 hits. The order of spawnItem matches
    // that of names below, which lets a draw serve as an index into both.
    build({breakable("Crate", 0,
                     {{"spawnItem", {"PickupBat", "PickupPipe", "PickupBottles", "PickupHealth"}}, {"destroyOnHit", false}})});
    auto* crate = get<BreakableObject>("Crate");
    EXPECT_EQ(crate->gameObject().layer, Layers::nameToLayer("DestroyableObject"));
    const char* names[] = {"Bat", "Pipe", "Bottles", "HealthPack"};
    int seen[4] = {0, 0, 0, 0};
    for (int hit = 0; hit < 60; ++hit) {
        // Earlier drops stay in the scene, so each hit is judged by how much the counts grew. The
        // rows of the table are draws and its columns items: draw 2 is all zeros because Weapon2
        // was not set, while draw 1 gives the owned pipe.
        int before[4];
        for (int i = 0; i < 4; ++i) before[i] = count(names[i]);
        crate->Hit(blowFrom(nullptr));
        const int drawn = crate->randomNumber;
        ++seen[drawn];
        // 0 and 3 or more drop entry 0; 1 and 2 drop their own entry only when owned.
        const int expected[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(count(names[i]) - before[i], expected[drawn][i]) << "draw " << drawn << " item " << names[i];
    }
    // Without this check the loop could pass while a rare branch was never tried.
    for (int i = 0; i < 4; ++i) EXPECT_GT(seen[i], 0) << "draw " << i << " never came up";
    EXPECT_TRUE(cap.contains("BreakableObject Crate: drew item 2, Weapon2 = 0"));
    EXPECT_TRUE(cap.contains("BreakableObject Crate: drew item 1, Weapon1 = 1"));
}

TEST_F(Drops, ABinWithHealthDropsTheHealthItemByChanceAndNeverAWeapon) {
    nlohmann::json fields = {{"spawnItem", {"PickupBat"}}, {"health", "PickupHealth"}, {"havehealth", true},
                             {"hitSFX", "MetalCrash"}};
    // Copied before spawnChance is added, so the two bins differ in the chance alone.
    nlohmann::json never = fields;
    never["spawnChance"] = 0;
    build({breakable("Bin", 0, fields), breakable("EmptyBin", 10, never)});
    for (int hit = 0; hit < 10; ++hit) {
        get<BreakableObject>("Bin")->Hit(blowFrom(nullptr));
        get<BreakableObject>("EmptyBin")->Hit(blowFrom(nullptr));
    }
    // Ten hits on each bin and ten packs in all: one for each hit on Bin. The positions below
    // confirm it, as EmptyBin stands at x = 10 and its drops would not lie at 0.
    EXPECT_EQ(count("HealthPack"), 10);
    for (GameObject* o : engine.scene().objects()) {
        if (o->name.rfind("HealthPack", 0) == 0) {
            EXPECT_EQ(o->transform().position().x, 0);
        }
    }
    // spawnItem names a bat, yet with havehealth set it does not appear.
    EXPECT_EQ(count("Bat"), 0);
    EXPECT_TRUE(heard("MetalCrash"));
    engine.runFrames(5);
}

TEST_F(Drops, RemainsFaceAwayFromTheBlowAndTheObjectGoesAtTheFirstHit) {
    struct Case {
        float attackerX;
        float forwardZ;
    };
    // The attacker stands on either side of the crate along x, and the remains' forward z changes
    // sign with the side: -1 for a blow from x = -2, +1 for one from x = 2.
    for (const Case c : {Case{-2, -1}, Case{2, 1}}) {
        reset();
        build({breakable("Crate", 0, {{"destroyedGO", "CrateDebris"}, {"orientToImpactDir", true}, {"destroyOnHit", true}}),
               object("Fighter", {c.attackerX, 0, 0}, nlohmann::json::array(), "Player")});
        get<BreakableObject>("Crate")->Hit(blowFrom(find("Fighter")));
        GameObject* remains = engine.scene().find("CrateDebris");
        ASSERT_NE(remains, nullptr);
        SCOPED_TRACE(c.attackerX);
        EXPECT_NEAR(remains->transform().forward().z, c.forwardZ, 1e-4f);
        // The remains are there as soon as Hit returns, but the crate is looked for only after a
        // frame has run.
        engine.runFrames(1);
        EXPECT_EQ(find("Crate"), nullptr);
    }
}

}  // namespace
}  // namespace bb::test
