// The weapon record: uses spent by swings or by hits, the break sound put into the record for
// the last hit, and the remains left where the hand model was.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "actors/Weapon.h"

namespace bb::test {
namespace {

struct WearCase {
    DEGENERATETYPE type;
    int uses;
    int hits;          ///< hit checks that found a receiver
    int swings;        ///< useWeapon calls (the fighter spends one per swing of a weapon worn by use)
    int usesLeft;
    bool breakSoundSet;  ///< the record now carries the break sound
};

TEST(WeaponWear, UsesSpentByHitsOrBySwingsAndTheBreakSoundForTheLastHit) {
    const WearCase cases[] = {
        {DEGENERATETYPE::DEGENERATEONHIT, 3, 1, 0, 2, false},
        {DEGENERATETYPE::DEGENERATEONHIT, 3, 2, 0, 1, true},   // hit three will play the break sound
        {DEGENERATETYPE::DEGENERATEONHIT, 3, 3, 0, 0, true},
        {DEGENERATETYPE::DEGENERATEONHIT, 1, 1, 0, 0, false},  // picked up with one use: no break sound
        {DEGENERATETYPE::DEGENERATEONHIT, 1, 5, 0, 0, false},  // never below 0
        {DEGENERATETYPE::DEGENERATEONUSE, 3, 4, 0, 3, false},  // hits do not wear it
        {DEGENERATETYPE::DEGENERATEONUSE, 3, 0, 2, 1, false},
        {DEGENERATETYPE::DEGENERATEONUSE, 2, 1, 1, 1, true},   // one use left when it hits
        {DEGENERATETYPE::DEGENERATEONUSE, 0, 0, 1, 0, false},  // useWeapon on 0 leaves 0
        {DEGENERATETYPE::DEGENERATEONUSE, 1001, 0, 0, 1001, false},
        {DEGENERATETYPE::DEGENERATEONUSE, 1001, 0, 1, 1000, false},  // clamped to 1000
    };
    for (const WearCase& c : cases) {
        Weapon w;
        w.degenerateType = c.type;
        w.timesToUse = c.uses;
        w.damageObject->hitSFX = "WoodHit";
        w.breakSound = "WeaponBreakWood";
        for (int i = 0; i < c.swings; ++i) w.useWeapon();
        for (int i = 0; i < c.hits; ++i) w.onHitSomething();
        SCOPED_TRACE(testing::Message() << "uses " << c.uses << " hits " << c.hits << " swings " << c.swings);
        EXPECT_EQ(w.timesToUse, c.usesLeft);
        EXPECT_EQ(w.damageObject->hitSFX, c.breakSoundSet ? "WeaponBreakWood" : "WoodHit");
    }
}

TEST(WeaponWear, ThreeHitsPlayTheHitSoundTwiceThenTheBreakSound) {
    // What the target plays is the record's hit sound as it stands when the hit lands; the
    // weapon is told after the target has played it.
    Weapon w;
    w.degenerateType = DEGENERATETYPE::DEGENERATEONHIT;
    w.timesToUse = 3;
    w.damageObject->hitSFX = "WoodHit";
    w.breakSound = "WeaponBreakWood";
    std::vector<std::string> played;
    for (int hit = 0; hit < 3; ++hit) {
        played.push_back(w.damageObject->hitSFX);
        w.onHitSomething();
    }
    EXPECT_EQ(played, (std::vector<std::string>{"WoodHit", "WoodHit", "WeaponBreakWood"}));
    EXPECT_EQ(w.timesToUse, 0);
}

using WeaponBreak = ItemsFixture;

TEST_F(WeaponBreak, RemainsAppearWhereTheHandModelIsAndNothingWithoutOne) {
    build({object("Hand", {2, 1.2f, 0.5f}, nlohmann::json::array())});
    Weapon w;
    w.WeaponEndState = Prefab{"BatBroken"};
    w.BreakWeapon();  // not equipped: no hand model, no remains
    engine.runFrames(1);
    EXPECT_EQ(count("BatBroken"), 0);

    w.playerHandObject = find("Hand");
    w.BreakWeapon();
    GameObject* remains = engine.scene().find("BatBroken");
    ASSERT_NE(remains, nullptr);
    EXPECT_EQ(remains->transform().position(), glm::vec3(2, 1.2f, 0.5f));
    engine.runFor(2.5);  // the remains remove themselves
    EXPECT_EQ(count("BatBroken"), 0);
}

}  // namespace
}  // namespace bb::test
