// Items that units leave behind: an enemy's drop by chance and the item a unit leaves on
// "Death".
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "actors/EnemyItemSpawner.h"
#include "physics/Rigidbody.h"

namespace bb::test {
namespace {

using Drops = ItemsFixture;

// Calls instantiateItems directly, so no death or fight is needed. The chances 100 and 0 leave the
// random roll no say: 20 calls must leave 20 items or none, and a miscount points at the rule.
TEST_F(Drops, AnEnemyDropsByItsChanceThrownUpFromWhereItFell) {
    struct Case {
        float chance;
        int drops;  ///< of 20 deaths
    };
    for (const Case c : {Case{100, 20}, Case{0, 0}}) {
        reset();
        build({object("Thug", {3, 0, 1},
                      {{{"type", "spawnitemsinenemy"}, {"Spawnitems", {"PickupHealth"}}, {"spawnChance", c.chance}}}, "Enemy")});
        auto* drop = get<EnemyItemSpawner>("Thug");
        for (int i = 0; i < 20; ++i) drop->instantiateItems();
        SCOPED_TRACE(c.chance);
        EXPECT_EQ(count("HealthPack"), c.drops);
        // With chance 0 there is no item and these checks are skipped. No frame has run since the
        // spawn, so the velocity read is still the launch speed of 8, untouched by a physics step.
        if (GameObject* item = engine.scene().find("HealthPack")) {
            EXPECT_EQ(item->transform().position(), glm::vec3(3, 0, 1));
            EXPECT_EQ(item->getComponent<Rigidbody>()->velocity(), glm::vec3(0, 8, 0));
        }
    }
}

TEST_F(Drops, EveryEntryOfTheDropListCanDropAndAnEmptyListDropsNothing) {
    // Thug leaves spawnChance out, so the total of 30 below also holds the default to a drop on
    // each call.
    build({object("Thug", {0, 0, 0}, {{{"type", "spawnitemsinenemy"}, {"Spawnitems", {"PickupHealth", "PickupBat"}}}}, "Enemy"),
           object("Kicker", {0, 0, 0}, {{{"type", "spawnitemsinenemy"}}}, "Enemy")});
    for (int i = 0; i < 30; ++i) {
        get<EnemyItemSpawner>("Thug")->instantiateItems();
        get<EnemyItemSpawner>("Kicker")->instantiateItems();
    }
    EXPECT_GT(count("HealthPack"), 0);
    EXPECT_GT(count("Bat"), 0);
    // 30 calls for each unit must add up to exactly 30 items: one per call from Thug, none from
    // Kicker.
    EXPECT_EQ(count("HealthPack") + count("Bat"), 30);
}

TEST_F(Drops, AUnitLeavesItsItemAboveItAndThrowsItUpAtTheNextStep) {
    build({object("Barrel", {2, 0, 0}, {{{"type", "SpawnItemOnDestroy"}, {"itemToSpawn", "PickupHealth"}, {"spawnUpForce", 5}}}),
           object("Box", {6, 0, 0}, {{{"type", "SpawnItemOnDestroy"}}})});
    find("Barrel")->sendMessage("Death");
    find("Box")->sendMessage("Death");  // nothing to leave
    GameObject* item = engine.scene().find("HealthPack");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().position(), glm::vec3(2, 1.5f, 0));
    EXPECT_EQ(count("HealthPack"), 1);
    // The push comes with a step, not with the spawn. Gravity of about 9.8 would take some 0.5 off
    // in 0.05 s, so a launch at 5 reads near 4.5.
    engine.runFor(0.05);
    const float vy = item->getComponent<Rigidbody>()->velocity().y;
    EXPECT_GT(vy, 4.0f);
    EXPECT_LE(vy, 5.0f);
}

}  // namespace
}  // namespace bb::test
