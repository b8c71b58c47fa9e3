// The attack hit box: where it sits for each facing and what it finds.
#include <gtest/gtest.h>

#include "actors/AttackHitBox.h"
#include "physics/BoxCollider.h"
#include "scene/Engine.h"
#include "physics/Physics.h"

using namespace bb;

// The centre is the position moved by facing times collDistance along x and by collHeight upwards:
// from (10, 2, 4) with facing -1, x is 10 - 1.5 = 8.5 and y is 2 + 1 = 3. The half extents in x
// and y are half of CollSize, and the one in z is half of the last argument.
TEST(AttackHitBox, SitsInFrontAlongTheFacingSign) {
    DamageObject r(7, nullptr);
    r.collDistance = 1.5f;
    r.collHeight = 1;
    r.CollSize = 2;
    struct Case {
        float facing;
        glm::vec3 center;
    };
    // Facing Right (-1) at x = 10; Left (+1); no facing yet (0): no forward offset.
    for (Case c : {Case{-1, {8.5f, 3, 4}}, Case{1, {11.5f, 3, 4}}, Case{0, {10, 3, 4}}}) {
        const auto box = AttackHitBox::of({10, 2, 4}, c.facing, r, 2);
        EXPECT_EQ(box.center, c.center) << c.facing;
        EXPECT_EQ(box.halfExtents, glm::vec3(1, 1, 1));
    }
    EXPECT_EQ(AttackHitBox::of({0, 0, 0}, 1, r, 3).halfExtents.z, 1.5f) << "as deep as hitZRange";
}

TEST(AttackHitBox, FindsOnlyCollidersOfTheMaskThatOverlapIt) {
    Engine engine;
    auto place = [&](const char* name, const char* layer, glm::vec3 at) {
        GameObject* o = engine.scene().buildObject(name);
        o->layer = Physics::nameToLayer(layer);
        o->transform().localPosition = at;
        o->addComponent<BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
        engine.scene().attach(o);
        return o;
    };
    // The jab's box spans x 0.5 to 1.5 and z -1 to 1. InFront begins at x 0.9 and overlaps it,
    // Behind ends at -0.9 and TooDeep begins at z 1.2. Wall stands just where InFront does, so
    // only the mask can leave it out.
    place("InFront", "Enemy", {1.2f, 0.9f, 0});
    place("Behind", "Enemy", {-1.2f, 0.9f, 0});
    place("TooDeep", "Enemy", {1.2f, 0.9f, 1.5f});
    place("Wall", "Environment", {1.2f, 0.9f, 0});
    engine.runFrames(1);
    DamageObject jab(5, nullptr);
    jab.collDistance = 1;
    jab.collHeight = 1;
    jab.CollSize = 1;
    const auto found = AttackHitBox::of({0, 0, 0}, 1, jab, 2).overlaps(Physics::mask({"Enemy"}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name, "InFront");
}
