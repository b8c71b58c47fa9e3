// A thrown projectile: flies straight along its direction, turned to face it, hits the
// enemies it passes through with its record and, with destroyOnHit, stops at the first.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "actors/Projectile.h"
#include "physics/Rigidbody.h"

namespace bb::test {
namespace {

// Throws projectiles through small scenes and checks where they fly, whom they hit and when they
// disappear. The two builder functions return JSON objects that build turns into a scene; after
// the engine has run for a set time, the tests read the bottle's transform, the hits noted by each
// HitRecorder and the number of objects left. In the case tables a direction of -1 means Right,
// which flies towards world -x, and 1 means Left, towards +x. Tests that loop over cases call
// reset first so no objects carry over.
nlohmann::json projectile(float x, int direction, bool destroyOnHit) {
    return object("Bottle", {x, 1, 0},
                  {{{"type", "Rigidbody"}, {"useGravity", false}},
                   {{"type", "SphereCollider"}, {"radius", 0.2}},
                   {{"type", "Projectile"},
                    {"speed", 10},
                    {"direction", direction == -1 ? "Right" : "Left"},
                    {"destroyOnHit", destroyOnHit},
                    {"EffectOnSpawn", "ThrowPuff"},
                    {"damage", {{"damage", 6}, {"hitSFX", "GlassBreak"}}}}},
                  "Untagged", "Projectile");
}

// The body is kinematic, so a hit cannot push the target out of place. Only the tag "Enemy" also
// gives the Enemy layer; another tag lands on Default.
nlohmann::json target(const std::string& name, float x, const std::string& tag) {
    return object(name, {x, 0, 0},
                  {{{"type", "Rigidbody"}, {"isKinematic", true}},
                   {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.3}, {"height", 1.8}},
                   {{"type", "HitRecorder"}}},
                  tag, tag == "Enemy" ? "Enemy" : "Default");
}

using Projectiles = ItemsFixture;

TEST_F(Projectiles, FliesAlongItsDirectionAtItsSpeedTurnedToFaceIt) {
    struct Case {
        int direction;
        float yaw;
    };
    for (const Case c : {Case{-1, 180}, Case{1, 0}}) {
        reset();
        build({projectile(0, c.direction, false)}, false);
        GameObject* bottle = find("Bottle");
        const float x0 = bottle->transform().position().x;
        engine.runFor(0.5);
        const float travelled = bottle->transform().position().x - x0;
        SCOPED_TRACE(c.direction);
        // 10 m/s for 0.5 s gives 5 m, signed by the direction. The tolerance of 0.4 m is worth
        // 0.04 s of flight.
        EXPECT_NEAR(travelled, 10 * 0.5f * c.direction, 0.4f);
        EXPECT_NEAR(bottle->transform().position().y, 1, 1e-3f);
        // The absolute value only shows that the bottle points along the z axis; the next check
        // settles which way.
        EXPECT_NEAR(std::abs(glm::dot(bottle->transform().forward(), glm::vec3(0, 0, 1))), 1, 1e-4f);
        EXPECT_NEAR(bottle->transform().forward().z, c.yaw == 0 ? 1 : -1, 1e-4f);
        EXPECT_EQ(count("ThrowPuff"), 1);
    }
}

TEST_F(Projectiles, HitsOnlyEnemiesAndStopsAtTheFirstWhenAsked) {
    struct Case {
        bool destroyOnHit;
        int hitsOnFar;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        reset();
        // The bottle passes the three in the order Friend, Near, Far. One second at 10 m/s would
        // take it to about x = -10, so Far goes without a hit only if the bottle stopped at Near.
        build({projectile(0, -1, c.destroyOnHit), target("Friend", -1.5f, "Untagged"), target("Near", -3, "Enemy"),
               target("Far", -5, "Enemy")});
        engine.runFor(1.0);
        SCOPED_TRACE(c.destroyOnHit);
        EXPECT_TRUE(get<HitRecorder>("Friend")->hits.empty());
        ASSERT_EQ(get<HitRecorder>("Near")->hits.size(), 1u);
        EXPECT_EQ(get<HitRecorder>("Near")->hits[0]->damage, 6);
        EXPECT_EQ(get<HitRecorder>("Far")->hits.size(), static_cast<std::size_t>(c.hitsOnFar));
        EXPECT_EQ(find("Bottle") != nullptr, !c.destroyOnHit);
    }
}

TEST_F(Projectiles, TheThrownBottleTemplateBreaksOnTheFirstEnemyOrVanishesInFlight) {
    build({target("Thug", -3, "Enemy")});
    GameObject* bottle = instantiate(Prefab{"Projectile"}, {0, 1, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(bottle, nullptr);
    // Set before a frame has run, so the whole flight follows this direction.
    bottle->getComponent<Projectile>()->direction = DIRECTION::Right;
    engine.runFor(0.6);
    EXPECT_EQ(get<HitRecorder>("Thug")->hits.size(), 1u);
    EXPECT_EQ(count("Projectile"), 0);

    GameObject* miss = instantiate(Prefab{"Projectile"}, {0, 1, 0}, glm::quat(1, 0, 0, 0));
    // Left flies towards +x, away from the thug, so nothing can stop this one but its own
    // lifetime, which ends between 1.0 and 1.6 s.
    miss->getComponent<Projectile>()->direction = DIRECTION::Left;
    engine.runFor(1.0);
    EXPECT_EQ(count("Projectile"), 1);
    engine.runFor(0.6);
    EXPECT_EQ(count("Projectile"), 0);
}

}  // namespace
}  // namespace bb::test
