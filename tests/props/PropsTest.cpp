// The props the Destruction streets are made of: when each breaks and when it counts, the car's
// hit points, the falling box, coins and the girl, and what the fireball does to its targets.
#include <gtest/gtest.h>

#include <algorithm>

#include "ItemsFixture.h"
#include "core/HealthSystem.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyWaveSystem.h"
#include "fight/GirlDancing.h"
#include "physics/Rigidbody.h"
#include "props/DestructionandFallingController.h"
#include "props/FireBall.h"
#include "props/MetalBarrel.h"
#include "props/TriggerCheck.h"
#include "props/carscript.h"
#include "core/PlayerCombat.h"
#include "physics/BoxCollider.h"
#include "scene/Time.h"

namespace bb::test {
namespace {

// Scenes are built from JSON, run for simulated seconds and judged by three records: the state of
// the objects, the captured log, and the names this fixture collects from the unit-destroyed
// event. The names survive a scene rebuild, so a test that builds several scenes under one name
// has to clear them itself.
struct Props : ItemsFixture {
    std::vector<std::string> counted;  ///< units announced destroyed, in order
    // Kept so that TearDown can remove the handler. The handler captures this fixture, and a call
    // after the fixture is gone would write into a dead vector.
    EnemyActions::UnitEventHandler::Id listener{};

    void SetUp() override {
        ItemsFixture::SetUp();
        // The flag is static and outlives a scene, so it is cleared here. Otherwise a true left by
        // an earlier test would satisfy the falling box check without any hit.
        DestructionandFallingController::isboxhitted = false;
        // The name is copied instead of keeping the pointer, because tests ask about units whose
        // objects have already been removed.
        listener = EnemyActions::subscribeOnUnitDestroy([this](GameObject* g) { counted.push_back(g->name); });
    }
    void TearDown() override {
        EnemyActions::unsubscribeOnUnitDestroy(listener);
        ItemsFixture::TearDown();
    }
    // Looks the child up by path from its parent, which is how the tests reach pieces and effects
    // that start inactive. Gives null when either the parent or the child is missing.
    GameObject* inside(const std::string& parent, const std::string& path) {
        GameObject* p = find(parent);
        Transform* t = p ? p->transform().find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    int timesCounted(const std::string& name) const {
        return static_cast<int>(std::count(counted.begin(), counted.end(), name));
    }
    // Counts lines, not occurrences, and matches any part of a line, so a short text such as "Hit"
    // also picks up longer lines that contain it.
    int linesWith(const std::string& text) const {
        return static_cast<int>(std::count_if(cap.lines().begin(), cap.lines().end(),
                                              [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
};

// A piece starts inactive, so finding it active later proves that the prop broke. The extra pair
// of braces makes the components an array holding one object; without it the two pairs would
// themselves become the object.
nlohmann::json chunk(const std::string& name) {
    return {{"name", name}, {"active", false}, {"components", {{{"type", "Rigidbody"}, {"mass", 0.5}}}}};
}

TEST_F(Props, PropsLeftToThemselvesBreakAfterTwoSecondsAndCountWhenCleared) {
    struct Case {
        const char* type;
        const char* removeField;
        double countedAt;  // seconds after start
    };
    // The times run from the start of the scene and include the 2 s before the prop breaks, so the
    // first is removed 15 s after breaking and the barrel 5 s after. The removal field is in the
    // table because the two scripts spell it differently.
    for (const Case c : {Case{"DestructionandFallingController", "DestroyAftertime", 17.0}, Case{"MetalBarrel", "DestroyAfterTime", 7.0}}) {
        reset();
        // Both passes name their object Prop, so a name left from the first would fail the zero
        // check in the second.
        counted.clear();
        nlohmann::json prop = object("Prop", {0, 0, 0},
                                     {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
                                      {{"type", c.type}, {"Chunks", {"Prop/Piece"}}, {c.removeField, true}}});
        prop["children"] = {chunk("Piece")};
        build({prop});
        GameObject* piece = inside("Prop", "Piece");
        ASSERT_NE(piece, nullptr);
        // The break is bracketed: still whole at 1.9 s, broken at 2.1 s.
        engine.runFor(1.9);
        EXPECT_FALSE(piece->activeSelf()) << c.type;
        engine.runFor(0.2);
        EXPECT_TRUE(piece->activeSelf()) << c.type << " breaks by itself at 2 s";
        EXPECT_FALSE(find("Prop")->getComponent<Collider>()->enabled());
        // The clock stands at 2.1 s, so this stops 0.2 s short of the removal and the next run
        // ends 0.2 s past it. For 17 s that means checks at 16.8 and 17.2; for 7 s, at 6.8 and
        // 7.2.
        engine.runFor(c.countedAt - 2.1 - 0.2);
        EXPECT_EQ(timesCounted("Prop"), 0) << c.type;
        engine.runFor(0.4);
        EXPECT_EQ(timesCounted("Prop"), 1) << c.type << " counts when removed";
        EXPECT_EQ(count("Prop"), 0);
    }
}

TEST_F(Props, TwoBlowsInOneFrameOrABlowWhileItBreaksCountThePropOnce) {
    nlohmann::json crate = object("Crate", {0, 0, 0},
                                  {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
                                   {{"type", "DestructionandFallingController"}, {"AutoDestroy", true}, {"time", 1}}});
    build({crate});
    auto* c = get<DestructionandFallingController>("Crate");
    c->Hit(nullptr);
    // No frame runs between the two calls, so the second blow arrives before any delayed removal
    // could have taken the crate away.
    c->Hit(nullptr);
    engine.runFor(2.5);  // the self-break at 2 s comes too
    EXPECT_EQ(timesCounted("Crate"), 1);
    EXPECT_EQ(linesWith("Hit"), 2) << "each blow is still logged";
}

TEST_F(Props, ACarOfOneHundredHitPointsHitForFortyThreeTimes) {
    // The box path names the car itself, so the collider and scale checks below read the car. A
    // spawn chance of 100 makes each roll succeed, which lets the number of packs stand for the
    // number of rolls.
    nlohmann::json car = object("Car", {0, 0, 0},
                                {{{"type", "BoxCollider"}, {"size", {4, 1.5, 1.8}}},
                                 {{"type", "HealthSystem"}, {"MaxHp", 100}, {"CurrentHp", 100}},
                                 {{"type", "carscript"},
                                  {"hitSFX", "CarHit"},
                                  {"explosionsfx", "Explosion"},
                                  {"box", "Car"},
                                  {"fire", "Car/Fire"},
                                  {"spawnItem", "PickupHealth"},
                                  {"spawnChance", 100},
                                  {"destroyedScale", {1, 0.5, 1}}}});
    car["children"] = {{{"name", "Fire"}, {"active", false}}};
    build({car});
    auto* script = get<carscript>("Car");
    auto blow = [] {
        auto d = std::make_shared<DamageObject>();
        d->damage = 40;
        return d;
    };
    auto* hp = get<HealthSystem>("Car");
    hp->MaxHp = hp->CurrentHp = 100;  // no level raises it here
    // Two blows of 40 leave 20 of 100, so the car still stands; the third takes more than what is
    // left and wrecks it.
    script->Hit(blow());
    script->Hit(blow());
    EXPECT_FLOAT_EQ(hp->CurrentHp, 20);
    EXPECT_EQ(timesCounted("Car"), 0);
    EXPECT_FALSE(inside("Car", "Fire")->activeSelf());
    script->Hit(blow());
    // No sound of this name is loaded, so each attempt to play it leaves one log line, and the
    // lines serve as a count of the blows that were answered.
    EXPECT_EQ(linesWith("no sfx found with name: CarHit"), 3);
    EXPECT_EQ(count("HealthPack"), 3) << "a drop roll at every blow";
    EXPECT_EQ(timesCounted("Car"), 1) << "counted the moment it is wrecked";
    EXPECT_TRUE(inside("Car", "Fire")->activeSelf());
    EXPECT_FALSE(get<BoxCollider>("Car")->enabled());
    EXPECT_FLOAT_EQ(find("Car")->transform().localScale.y, 0.5f);
    // The sound count staying at 3 shows that a wrecked car no longer answers blows.
    script->Hit(blow());  // the wreck
    EXPECT_EQ(linesWith("no sfx found with name: CarHit"), 3);
    engine.runFor(3.1);
    EXPECT_FALSE(inside("Car", "Fire")->activeSelf());
    EXPECT_TRUE(heard("Explosion"));
    // About 6.1 s after the wreck the car is gone. Its count stays at 1, so the removal must not
    // announce it again, unlike the props above, which count only when removed.
    engine.runFor(3.0);
    EXPECT_EQ(count("Car"), 0);
    EXPECT_EQ(timesCounted("Car"), 1);
}

TEST_F(Props, AFallingBoxHurtsTheEnemyItLandsOnAndNeverCounts) {
    // Kinematic, so the falling box cannot push the enemy away. Its collider reaches up to 1.8,
    // while the underside of the box starts at 3.55, leaving a fall of 1.75 that fits well within
    // the 1.5 s run.
    nlohmann::json enemy = object("Thug", {0, 0, 0},
                                  {{{"type", "HealthSystem"}, {"MaxHp", 20}, {"CurrentHp", 20}},
                                   {{"type", "Rigidbody"}, {"isKinematic", true}},
                                   {{"type", "BoxCollider"}, {"size", {0.8, 1.8, 0.8}}, {"center", {0, 0.9, 0}}}},
                                  "Enemy", "Enemy");
    nlohmann::json box = object("Box", {0, 4, 0},
                                {{{"type", "Rigidbody"}, {"mass", 10}},
                                 {{"type", "BoxCollider"}, {"size", {0.9, 0.9, 0.9}}},
                                 {{"type", "DestructionandFallingController"},
                                  {"fallingobject", true},
                                  {"AutoDestroy", false},
                                  {"givedamage", 5},
                                  {"time", 3}}});
    build({enemy, box});
    auto* hp = get<HealthSystem>("Thug");
    hp->MaxHp = hp->CurrentHp = 20;  // no level raises it here
    get<DestructionandFallingController>("Box")->Hit(nullptr);
    EXPECT_FALSE(get<DestructionandFallingController>("Box")->crushed()) << "blows do not break a falling box";
    engine.runFor(1.5);
    // 20 less one helping of 5. The box may go on touching the enemy after landing, but it must
    // hurt only once.
    EXPECT_FLOAT_EQ(get<HealthSystem>("Thug")->CurrentHp, 15);
    EXPECT_TRUE(DestructionandFallingController::isboxhitted);
    EXPECT_TRUE(get<DestructionandFallingController>("Box")->crushed());
    engine.runFor(4);
    EXPECT_EQ(count("Box"), 0);
    EXPECT_TRUE(counted.empty());
}

TEST_F(Props, TheFighterPicksUpThreeCoinsAndFreesTheGirl) {
    // Without gravity the fighter keeps the height of 0.9 shared by the coins and the girl, so a
    // straight run along x meets the coins at 1.5, 3 and 4.5 and then the girl at 6.
    nlohmann::json fighter = object("Fighter", {0, 0.9f, 0},
                                    {{{"type", "Rigidbody"}, {"useGravity", false}},
                                     {{"type", "CapsuleCollider"}, {"radius", 0.3}, {"height", 1.8}},
                                     {{"type", "TriggerCheck"}}},
                                    "Player", "Player");
    std::vector<nlohmann::json> objects{fighter};
    for (int i = 1; i <= 3; ++i)
        objects.push_back(object("Coin" + std::to_string(i), {1.5f * static_cast<float>(i), 0.9f, 0},
                                 {{{"type", "SphereCollider"}, {"radius", 0.45}, {"isTrigger", true}}}, "Coin", "Coin"));
    nlohmann::json girl = object("Girl", {6, 0.9f, 0},
                                 {{{"type", "Rigidbody"}, {"isKinematic", true}},
                                  {{"type", "CapsuleCollider"}, {"radius", 0.5}, {"height", 1.8}, {"isTrigger", true}},
                                  {{"type", "GirlDancing"}, {"GirlParticle", "Girl/Glow"}}},
                                 "Untagged", "Girl");
    girl["children"] = {{{"name", "Glow"}}};
    objects.push_back(girl);
    nlohmann::json level = object("Level", {0, 0, 0}, {{{"type", "EnemyWaveSystem"}, {"Girlmission", true}}});
    objects.push_back(level);
    build(objects, false);
    // Has to follow the build, because loading the level is what stops time; with time stopped the
    // fighter would not advance.
    Time::setTimeScale(1);  // the level stopped time; the player pressed start
    for (int step = 0; step < 120; ++step) {
        // Set anew each frame so that nothing met on the way can slow the run.
        find("Fighter")->getComponent<Rigidbody>()->setVelocity({4, 0, 0});
        engine.runFrames(1);
    }
    // Guards the checks below: past 6.5 he has crossed the girl's trigger, which spans 5.5 to 6.5.
    EXPECT_GT(find("Fighter")->transform().position().x, 6.5f);
    EXPECT_EQ(TriggerCheck::counter, 3);
    EXPECT_EQ(count("Coin"), 0);
    EXPECT_EQ(linesWith("no sfx found with name: ButtonStart"), 3);
    ASSERT_NE(EnemyWaveSystem::instance, nullptr);
    EXPECT_TRUE(EnemyWaveSystem::instance->Girlisfree);
    EXPECT_TRUE(cap.contains("touch"));
    EXPECT_TRUE(heard("Thankyou"));
    EXPECT_FALSE(inside("Girl", "Glow")->activeSelf()) << "she dances; the glow goes";
}

TEST_F(Props, TheFireballBurnsOnlyALivingEnemyAndStopsAtWhateverItTouches) {
    struct Case {
        const char* target;
        bool isEnemy;
        float hpBefore;
        bool burnt;
    };
    // The second case differs from the first only in its hit points, so it isolates the rule that
    // a dead enemy takes no damage. The crate shows that a target that is no enemy still stops the
    // fire.
    for (const Case c : {Case{"EnemyThug", true, 30, true}, Case{"EnemyThug", true, 0, false},
                         Case{"PropCrate", false, 0, false}}) {
        reset();
        nlohmann::json fighter = {{"template", "FighterKenta"}, {"name", "Fighter"}, {"position", {-3, 0, 0}}};
        nlohmann::json target = {{"template", c.target}, {"name", "Target"}, {"position", {0, 0, 0}}};
        nlohmann::json fire = object("Fire", {-2, 1, 0}, nlohmann::json::array(), "Beam");
        build({fighter, target, fire});
        auto* health = get<HealthSystem>("Target");
        // The target may have no health component, hence the null checks here and below.
        if (health) health->CurrentHp = c.hpBefore;
        auto* fireball = get<FireBall>("Target");
        ASSERT_NE(fireball, nullptr) << c.target;
        EXPECT_EQ(fireball->IsEnemy, c.isEnemy);
        GameObject* fireObject = find("Fire");
        ASSERT_NE(fireObject, nullptr);
        auto* combat = get<PlayerCombat>("Fighter");
        ASSERT_NE(combat, nullptr);
        // Must hold before entry 1 is read. The expected damage comes from the fighter's own data,
        // so retuning that attack does not break the test.
        ASSERT_GT(combat->MegaCombodata.size(), 1u);
        const float megaDamage = combat->MegaCombodata[1]->damage;
        // The contact is reported by hand, with no particles simulated, so the distance between
        // fire and target plays no part.
        fireball->onParticleContact(*fireObject);
        if (health) {
            EXPECT_FLOAT_EQ(health->CurrentHp, c.burnt ? c.hpBefore - megaDamage : c.hpBefore) << c.target;
        }
        EXPECT_TRUE(cap.contains("hit"));
        // The fire goes out after a short delay, not on contact: still burning at 0.05 s, out by
        // 0.15 s.
        engine.runFor(0.05);
        EXPECT_TRUE(fireObject->activeSelf());
        engine.runFor(0.1);
        EXPECT_FALSE(fireObject->activeSelf()) << "the fire stops at its first target";
        // Not the fighter's fireball: nothing at all.
        fireObject->setActive(true);
        // The tag is the only thing changed on the fire, so it alone must decide whether the
        // contact counts. Health is put at 10 so that a burn would show even in the case that
        // began with a dead enemy.
        fireObject->tag = "Untagged";
        if (health) health->CurrentHp = 10;
        fireball->onParticleContact(*fireObject);
        // Longer than the 0.15 s in which the real fireball went out, so a delayed switch-off
        // would be noticed.
        engine.runFor(0.2);
        EXPECT_TRUE(fireObject->activeSelf());
        if (health) {
            EXPECT_FLOAT_EQ(health->CurrentHp, 10);
        }
    }
}

}  // namespace
}  // namespace bb::test
