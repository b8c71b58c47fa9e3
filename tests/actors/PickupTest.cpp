// Items lying in the street: a weapon pickup tells the player when it comes within reach and
// when it leaves, and hands its weapon over on "OnPickup"; a health item heals the first
// player within reach and is used up, and finds the fighter again after a revive.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "base/Picks.h"
#include "actors/HealthSystem.h"
#include "actors/PlayerCombat.h"
#include "economy/WeaponSelection.h"
#include "actors/HealthPickup.h"
#include "actors/Weapon.h"
#include "actors/WeaponPickup.h"
#include "fight/GameManager.h"
#include "menus/BeltSelection.h"

namespace bb::test {
namespace {

// Describes a weapon item on the street line at x. Without a weapon argument the JSON value is
// null and the "weapon" key is left out, so the component keeps whatever weapon it has by default.
nlohmann::json weaponPickup(const std::string& name, float x, nlohmann::json weapon = {}) {
    nlohmann::json pickup = {{"type", "WeaponPickup"}, {"SFX", "WeaponPickup"}, {"pickupEffect", "PickupSparkle"}};
    if (!weapon.is_null()) pickup["weapon"] = std::move(weapon);
    // json::array states that this is a list of one component. Plain braces around a single json
    // value can be read as a copy of that value instead.
    return object(name, {x, 0, 0}, nlohmann::json::array({pickup}), "Item", "Item");
}

nlohmann::json player(float x, nlohmann::json components) { return object("Player", {x, 0, 0}, std::move(components), "Player", "Player"); }

struct Pickups : ItemsFixture {
    void SetUp() override {
        ItemsFixture::SetUp();
        Picks::belt = 1;  // level number 0: no difficulty bonus on hit points
    }
    // Moves the player and runs one frame, so that the items measure the new distance before the
    // test looks at the result.
    void placePlayer(float x) {
        find("Player")->transform().setPosition({x, 0, 0});
        engine.runFrames(1);
    }
    // Looks the player up by name on each call, so after a revival it gives the new fighter's list
    // and not the old one's.
    std::vector<std::string>& heardItems() { return get<ItemEar>("Player")->heard; }
};

TEST_F(Pickups, RangeMessagesOnlyStrictlyInsideTheRangeAndOnlyOnChange) {
    struct Case {
        float distance;
        bool told;
    };
    const Case cases[] = {{0.0f, true}, {0.99f, true}, {1.0f, false}, {1.5f, false}};
    for (const Case& c : cases) {
        reset();
        build({weaponPickup("Bat", 0), player(c.distance, {{{"type", "ItemEar"}}})});
        // Three frames at a fixed distance would bring three messages if the item spoke every
        // frame; the single "in Bat" expected below shows that it speaks only on a change.
        engine.runFrames(3);
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(heardItems(), c.told ? std::vector<std::string>{"in Bat"} : std::vector<std::string>{});
    }
}

// Entering needs a distance below 1 and leaving one above 1, so at exactly 1 the last state holds.
// The positions 0.5, 1, 3, 3.5 and −0.5 therefore give in, nothing, out, nothing, in.
TEST_F(Pickups, WalkingAwayAndBackTellsOutThenInAgain) {
    build({weaponPickup("Bat", 0), player(0.5f, {{{"type", "ItemEar"}}})});
    placePlayer(1.0f);  // exactly at the edge: still in range as far as the item knows
    placePlayer(3.0f);
    placePlayer(3.5f);
    placePlayer(-0.5f);
    EXPECT_EQ(heardItems(), (std::vector<std::string>{"in Bat", "out Bat", "in Bat"}));
}

TEST_F(Pickups, TwoPickupsOfOneNameTellTheirOwnPaths) {
    build({weaponPickup("Bat", 0.3f), weaponPickup("Bat", -0.3f), player(0, {{{"type", "ItemEar"}}})});
    // The list is read with no frame run by the test itself, so build has already let both items
    // look for the player.
    ASSERT_EQ(heardItems().size(), 2u);
    // Both entries begin with "in ", so a difference must lie in the path. Cutting those three
    // characters, as done below, leaves a path that the scene can find.
    EXPECT_NE(heardItems()[0], heardItems()[1]);
    // The last one told is the one the player side keeps; its path finds that very item.
    GameObject* last = engine.scene().find(heardItems()[1].substr(3));
    ASSERT_NE(last, nullptr);
    EXPECT_NE(last->getComponent<WeaponPickup>(), nullptr);
}

// The stored keys end in the number in Picks::weapon, so pick 2 takes damage2 and dura2. The
// weapon's own 3 damage and 2 uses give way to 14 and 6.
TEST_F(Pickups, PickupEquipsTheFighterWithTheShopWeaponsDamageAndDurability) {
    Picks::weapon = 2;
    Prefs::setInt("damage2", 14);
    Prefs::setInt("dura2", 6);
    nlohmann::json weapon = {{"weaponName", "Bat"},
                             {"timesToUse", 2},
                             {"degenerateType", "DEGENERATEONHIT"},
                             {"damageObject", {{"damage", 3}, {"animTrigger", "WeaponAttack"}}}};
    build({weaponPickup("Bat", 0, weapon), player(0.5f, {{{"type", "PlayerCombat"}}})});
    GameObject* fighter = find("Player");
    // The reference is taken before the pick-up because the item is gone afterwards; it keeps the
    // weapon alive for the comparisons below.
    const WeaponRef offered = get<WeaponPickup>("Bat")->weapon;

    // The item is told the receiver by path, not by pointer. The frame that follows lets the used
    // item leave the scene before find is asked for it.
    find("Bat")->sendMessage("OnPickup", Arg(fighter->path()));
    engine.runFrames(1);

    auto* combat = fighter->getComponent<PlayerCombat>();
    ASSERT_EQ(combat->currentWeapon, offered);
    EXPECT_EQ(offered->weaponName, "Bat");
    EXPECT_EQ(offered->damageObject->damage, 14);
    EXPECT_EQ(offered->timesToUse, 6);
    // The handover also writes the new owner into the damage record, so that a hit with this
    // weapon names the fighter.
    EXPECT_EQ(offered->damageObject->inflictor.get(), fighter);
    EXPECT_EQ(find("Bat"), nullptr);
    EXPECT_TRUE(heard("WeaponPickup"));
    EXPECT_EQ(count("PickupSparkle"), 1);
}

// No player is built, so nothing is picked up: the weapon is checked as it stands after loading,
// with its own 4 uses and 9 damage.
TEST_F(Pickups, WithoutStoredStatsTheWeaponKeepsItsOwn) {
    nlohmann::json weapon = {{"timesToUse", 4}, {"damageObject", {{"damage", 9}}}};
    build({weaponPickup("Pipe", 0, weapon)});
    const WeaponRef w = get<WeaponPickup>("Pipe")->weapon;
    EXPECT_EQ(w->timesToUse, 4);
    EXPECT_EQ(w->damageObject->damage, 9);
}

TEST_F(Pickups, AWeaponReachedByAnObjectWithoutCombatIsUsedUpForNothing) {
    build({weaponPickup("Bat", 0), object("Crowbar", {0.2f, 0, 0}, nlohmann::json::array())});
    find("Bat")->sendMessage("OnPickup", Arg(std::string("Crowbar")));
    engine.runFrames(1);
    EXPECT_EQ(find("Bat"), nullptr);
}

nlohmann::json healthItem(float x, int restore) {
    return object("HealthPack", {x, 0, 0},
                  {{{"type", "HealthPickup"}, {"RestoreHP", restore}, {"pickupSFX", "HealthPickup"},
                    {"pickupEffect", "HealEffect"}}},
                  "Item", "Item");
}
// The player starts at full health. Tests that need a wounded one lower CurrentHp after build,
// because HealthSystem fills it up to MaxHp at its start.
nlohmann::json healthyPlayer(float x, float maxHp) {
    return player(x, {{{"type", "HealthSystem"}, {"MaxHp", maxHp}, {"CurrentHp", maxHp}}});
}

TEST_F(Pickups, HealthItemHealsUpToTheMaximumAndIsUsedUp) {
    struct Case {
        int restore;
        float before, after;
    };
    // 90 + 25 stops at the maximum of 100, a player already at 100 uses the item up for no gain,
    // and 0.5 + 1 = 1.5 shows that fractions are kept.
    const Case cases[] = {{25, 50, 75}, {25, 90, 100}, {25, 100, 100}, {1, 0.5f, 1.5f}};
    for (const Case& c : cases) {
        reset();
        build({healthItem(3, c.restore), healthyPlayer(0, 100)});
        auto* health = get<HealthSystem>("Player");
        health->CurrentHp = c.before;
        engine.runFrames(2);
        EXPECT_EQ(health->CurrentHp, c.before) << "out of reach";
        // The item lies at x 3, so this brings the distance down from 3 to 0.9. The extra frame
        // below lets the used item disappear.
        placePlayer(2.1f);
        engine.runFrames(1);
        SCOPED_TRACE(c.before);
        EXPECT_EQ(health->CurrentHp, c.after);
        EXPECT_EQ(find("HealthPack"), nullptr);
        EXPECT_TRUE(heard("HealthPickup"));
        EXPECT_EQ(count("HealEffect"), 1);
    }
}

TEST_F(Pickups, AHealthItemTouchedWithoutAHealthSystemIsLoggedAndUsedUp) {
    build({healthItem(0.5f, 10), player(0, {{{"type", "ItemEar"}}})});
    // The message is already there after build, while the item itself needs one more frame to go.
    EXPECT_TRUE(cap.contains("no HealthSystem found on Player"));
    engine.runFrames(1);
    EXPECT_EQ(find("HealthPack"), nullptr);
}

// The item keeps the player it found until onRespawn makes it search again. The new fighter stands
// right on the item, yet stays at 40 for two frames and gets 40 + 10 = 50 only after the event.
TEST_F(Pickups, AfterARevivalTheNewFighterIsTheOneHealed) {
    build({healthItem(5, 10), healthyPlayer(0, 100)});
    destroy(find("Player"));
    engine.runFrames(1);

    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), {{"version", 1}, {"objects", nlohmann::json::array({healthyPlayer(5, 100)})}}, "revive", &errors));
    engine.runFrames(1);
    auto* revived = get<HealthSystem>("Player");
    // Lowered only after the new fighter has had its first frame, since its start would fill the
    // hit points up again.
    revived->CurrentHp = 40;
    engine.runFrames(2);
    EXPECT_EQ(revived->CurrentHp, 40) << "the item does not know the new fighter yet";

    FightHost::onRespawn.invoke();
    engine.runFrames(1);
    EXPECT_EQ(revived->CurrentHp, 50);
    EXPECT_EQ(find("HealthPack"), nullptr);
}

TEST_F(Pickups, AfterARevivalWeaponsAreOfferedToTheNewFighter) {
    build({weaponPickup("Bat", 5), player(0, {{{"type", "ItemEar"}}})});
    destroy(find("Player"));
    engine.runFrames(1);
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::loadJson(engine.scene(),
                                      {{"version", 1}, {"objects", nlohmann::json::array({player(5, {{{"type", "ItemEar"}}})})}},
                                      "revive", &errors));
    FightHost::onRespawn.invoke();
    engine.runFrames(1);
    // This is the new fighter's own list, which began empty, so its one entry can only come from
    // an offer made after the revival.
    EXPECT_EQ(heardItems(), std::vector<std::string>{"in Bat"});
}

}  // namespace
}  // namespace bb::test
