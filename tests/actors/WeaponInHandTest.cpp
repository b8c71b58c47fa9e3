// The street's weapons in a fighter's hands: the fighter template picks the item up with a
// punch, swings it at a thug until it breaks, or throws bottles that fly into the thug.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "base/Picks.h"
#include "base/InputManager.h"
#include "actors/PlayerCombat.h"
#include "actors/Weapon.h"
#include "menus/BeltSelection.h"

namespace bb::test {
namespace {

struct WeaponInHand : ItemsFixture {
    PlayerCombat* combat = nullptr;
    HitRecorder* thug = nullptr;

    void SetUp() override {
        ItemsFixture::SetUp();
        Picks::belt = 1;  // level number 0: no difficulty bonus
        Prefs::setInt("damage0", 11);
        Prefs::setInt("dura0", 3);
    }
    /// The fighter faces world -x (Right); the item lies at its feet, the thug stands ahead.
    void arrange(const std::string& item) {
        nlohmann::json fighter = {{"template", "FighterBoris"}, {"name", "Player"}, {"position", {0, 0, 0}}};
        nlohmann::json pickup = {{"template", item}, {"position", {-0.4, 0, 0}}};
        build({fighter, pickup, object("Input", {0, 0, 0}, {{{"type", "InputManager"}}}),
               object("Thug", {-1.3f, 0, 0},
                      {{{"type", "BoxCollider"}, {"center", {0, 0.9, 0}}, {"size", {0.6, 1.8, 0.6}}}, {{"type", "HitRecorder"}}},
                      "Enemy", "Enemy")});
        combat = get<PlayerCombat>("Player");
        thug = get<HitRecorder>("Thug");
        engine.runFor(0.5);  // settle on the ground; the item tells the fighter it is in reach
    }
    void punch() {
        auto* input = get<InputManager>("Input");
        input->OnTouchScreenInputEvent("Punch", BUTTONSTATE::PRESS);
        input->OnTouchScreenInputEvent("Punch", BUTTONSTATE::RELEASE);
        engine.runFor(0.9);
    }
};

TEST_F(WeaponInHand, ABatPickedUpWearsByHitsAndBreaksWithItsSoundAfterTheThird) {
    arrange("PickupBat");
    ASSERT_TRUE(combat->itemInRange);
    const Ref<GameObject> item = find("Bat");
    punch();  // picks it up
    ASSERT_TRUE(combat->currentWeapon);
    const WeaponRef bat = combat->currentWeapon;
    EXPECT_EQ(bat->timesToUse, 3);
    EXPECT_FALSE(item) << "the item is used up";
    ASSERT_TRUE(bat->playerHandObject);
    EXPECT_TRUE(bat->playerHandObject->transform().isChildOf(combat->weaponBone->transform()));

    punch();
    punch();
    EXPECT_TRUE(combat->currentWeapon);
    punch();
    EXPECT_EQ(thug->sounds, (std::vector<std::string>{"WoodHit", "WoodHit", "WeaponBreakWood"}));
    EXPECT_EQ(thug->hits.back()->damage, 11);
    EXPECT_FALSE(combat->currentWeapon) << "broken after the swing that started with one use";
    EXPECT_EQ(bat->timesToUse, 0);
    EXPECT_EQ(count("BatBroken"), 1);
    EXPECT_EQ(count("BatInHand"), 0);
}

TEST_F(WeaponInHand, BottlesAreThrownIntoTheThugUntilTheCrateIsEmpty) {
    arrange("PickupBottles");
    punch();
    ASSERT_TRUE(combat->currentWeapon);
    for (int i = 0; i < 3; ++i) punch();
    EXPECT_EQ(thug->hits.size(), 3u);
    EXPECT_EQ(thug->hits.front()->damage, 11) << "thrown bottles carry the weapon's record";
    EXPECT_FALSE(combat->currentWeapon);
    EXPECT_EQ(count("Projectile"), 0);
}

}  // namespace
}  // namespace bb::test
