// The shipped enemies: every template loads into the unit shape the fighting expects, its
// attacks fire triggers the enemy controller knows and end after their strike frame; names
// come from the names list; the level's difficulty scales a unit once at start.
#include "EnemyArena.h"
#include "base/Picks.h"

#include <algorithm>
#include <map>

#include "physics/CapsuleCollider.h"
#include "physics/Physics.h"
#include "data/Resources.h"
#include "render/RigRenderer.h"

using namespace bb;
using namespace bb::test;

namespace {

// Prefab names that the template test walks through; a new enemy template gets its checks by being
// added here.
const char* kEnemyTemplates[] = {"EnemyThug", "EnemyBruiser", "EnemyKicker", "EnemyBeltBoss"};

/// Time of the strike frame (Check4Hit) of the clip each attack trigger leads to.
std::map<std::string, float> strikeTimes() {
    std::map<std::string, float> out;
    const nlohmann::json* enemy = Resources::json("animators/Enemy");
    const nlohmann::json* humanoid = Resources::json("animators/Humanoid");
    // An empty map tells the caller that a controller is missing; the test asserts on it, so the
    // lookup cannot fail silently.
    if (!enemy || !humanoid) return out;
    for (const auto& t : (*enemy)["anyState"]) {
        // Transitions whose condition is not a plain string all land under the empty key, which
        // leaves the named triggers unaffected.
        const std::string trigger = t["when"].is_string() ? t["when"].get<std::string>() : "";
        // The lookup crosses two files: the Enemy controller leads from trigger to state to clip
        // name, while the clip itself, with its events, is in Humanoid.
        const std::string clip = (*enemy)["states"][t["to"].get<std::string>()]["clip"];
        for (const auto& ev : (*humanoid)["clips"][clip].value("events", nlohmann::json::array()))
            if (ev["name"] == "Check4Hit") {
                // The first Check4Hit of a clip counts and later ones are ignored. A trigger whose
                // clip has no such event gets no entry, and the test below then rejects an attack
                // that uses it.
                out[trigger] = ev["t"].get<float>();
                break;
            }
    }
    return out;
}

// Spawns each template alone and checks its parts first, then its attack records against the
// strike times read from the animation data. The pointers used further down are asserted, so a
// broken template ends the test there instead of crashing it.
TEST_F(EnemyArena, EveryEnemyTemplateIsAWorkingUnitWithAttacksItsControllerPlays) {
    const auto strikes = strikeTimes();
    ASSERT_FALSE(strikes.empty());
    for (const char* name : kEnemyTemplates) {
        SCOPED_TRACE(name);
        // A fresh capture per template keeps the errors of one load from being blamed on the next.
        log::Capture cap;
        GameObject* unit = instantiate(Prefab{name}, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(cap.errors().empty()) << cap.errors()[0];
        EXPECT_EQ(unit->layer, Physics::nameToLayer("Enemy"));
        auto* e = unit->getComponent<EnemyAI>();
        ASSERT_NE(e, nullptr);
        EXPECT_NE(unit->getComponent<HealthSystem>(), nullptr);
        EXPECT_NE(unit->getComponent<Rigidbody>(), nullptr);
        EXPECT_NE(unit->getComponent<CapsuleCollider>(), nullptr);
        EXPECT_NE(unit->getComponentInChildren<UnitAnimator>(), nullptr);
        EXPECT_NE(unit->getComponentInChildren<RigRenderer>(), nullptr);
        auto* anim = unit->getComponentInChildren<Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->controller, "Enemy");
        ASSERT_FALSE(e->AttackList.empty());
        for (const DamageObjectRef& a : e->AttackList) {
            // This has to stop the test, because the at() in the next check throws for a trigger
            // that is not in the map.
            ASSERT_TRUE(strikes.count(a->animTrigger)) << a->animTrigger;
            // The attack must outlast its strike frame; with a strike at 0.2 s, a duration of 0.2
            // or less would end it before the blow could land.
            EXPECT_GT(a->duration, strikes.at(a->animTrigger)) << a->animTrigger;
            EXPECT_GT(a->damage, 0) << a->animTrigger;
            EXPECT_GT(a->CollSize, 0) << a->animTrigger;
        }
        // A zero mask would select no layer at all, leaving the unit nothing to collide with in
        // its own checks.
        EXPECT_NE(e->CollisionLayer, 0u);
        destroy(unit);
    }
}

// Compares the templates with one another rather than with fixed numbers, so values can be tuned
// freely as long as each enemy keeps its character.
TEST_F(EnemyArena, TheShippedEnemiesFightDifferently) {
    auto load = [](const char* name) {
        return instantiate(Prefab{name}, {0, 0, 0}, glm::quat(1, 0, 0, 0))->getComponent<EnemyAI>();
    };
    EnemyAI* thug = load("EnemyThug");
    EnemyAI* bruiser = load("EnemyBruiser");
    EnemyAI* kicker = load("EnemyKicker");
    EnemyAI* boss = load("EnemyBeltBoss");
    EXPECT_GT(thug->walkSpeed, bruiser->walkSpeed);
    EXPECT_LT(thug->attackInterval, bruiser->attackInterval);
    EXPECT_TRUE(bruiser->AttackList.back()->knockDown);
    for (auto* other : {thug, bruiser, boss}) EXPECT_GT(kicker->defendChance, other->defendChance);
    EXPECT_TRUE(boss->canDefendDuringAttack);
    auto hp = [](EnemyAI* e) { return e->gameObject().getComponent<HealthSystem>()->MaxHp; };
    // The factor is strict: if another enemy had 50 MaxHp, the boss would need more than 100.
    for (auto* other : {thug, bruiser, kicker}) EXPECT_GT(hp(boss), 2 * hp(other));
    auto shirt = [](EnemyAI* e) { return e->gameObject().getComponentInChildren<RigRenderer>()->shirt; };
    EXPECT_FALSE(shirt(thug) == shirt(bruiser) || shirt(bruiser) == shirt(kicker) || shirt(kicker) == shirt(boss));
}

// Covers the picker on a literal text, then a name taken at start from the shipped list, then the
// case with no list.
TEST_F(EnemyArena, NamesComeFromTheListAndBlankLinesAreNeverPicked) {
    for (int i = 0; i < 50; ++i) {
        // Windows line ends test two things at once: the carriage return must not stay on the
        // name, and the break after Razor must not yield a blank entry. Fifty draws give a blank
        // ample chance to turn up.
        const std::string n = EnemyActions::pickRandomName("Brick\r\nRazor\r\n");
        EXPECT_TRUE(n == "Brick" || n == "Razor") << n;
    }
    EXPECT_EQ(EnemyActions::pickRandomName(""), "");

    build(-20, {enemyJson("Named", 0, 0, {{"pickARandomName", true}, {"enemyNamesList", "EnemyNames"}})});
    const auto names = Resources::lines("EnemyNames");
    EXPECT_GE(names.size(), 40u);
    const std::string picked = ai("Named")->enemyName;
    EXPECT_NE(std::find(names.begin(), names.end(), picked), names.end()) << picked;

    log::Capture cap;
    // Built outside a scene and given no list, so the answer must be an empty name with a log
    // message.
    EnemyActions nameless;
    EXPECT_EQ(nameless.GetRandomName(), "");
    EXPECT_TRUE(cap.contains("no list of names was found, please create 'EnemyNames.txt'"));
}

// A pick of belt and level with the values expected from a base damage of 10, walk speed of 2 and
// lying time of 1 second.
struct DifficultyCase {
    int belt, level;
    float damage, walkSpeed, knockdownTimeout;
};

class Difficulty : public EnemyArena, public ::testing::WithParamInterface<DifficultyCase> {};

// The picks must be set before build, which runs the frame in which the enemy starts. Belt 3,
// level 5 gives 3 × 5 + 5 − 5 = 15 steps, or 75 %: damage 10 becomes 17.5, speed 2 becomes 3.5 and
// lying time 1 becomes 0.25.
TEST_P(Difficulty, ScalesDamageSpeedAndLyingTimeOnceAtStart) {
    const DifficultyCase c = GetParam();
    Picks::belt = c.belt;
    Picks::level = c.level;
    build(-20, {enemyJson("Enemy", 0, 0,
                          {{"walkSpeed", 2.0}, {"KnockdownTimeout", 1.0}, {"AttackList", {enemyAttack("Punch1", 0.4f, 10)}}})});
    EnemyAI* e = ai("Enemy");
    EXPECT_NEAR(e->AttackList[0]->damage, c.damage, 1e-4f);
    EXPECT_NEAR(e->walkSpeed, c.walkSpeed, 1e-4f);
    EXPECT_NEAR(e->KnockdownTimeout, c.knockdownTimeout, 1e-4f);
    // Scaling twice would show in the last row as 17.5 × 1.75, about 30.6; the row at level number
    // 0 cannot tell the difference.
    FightHost::onRespawn();  // a revive registers again without scaling again
    EXPECT_NEAR(e->AttackList[0]->damage, c.damage, 1e-4f);
}

// L = belt × 5 + level − 5: 5 % more damage and speed and 5 % less lying time per step.
INSTANTIATE_TEST_SUITE_P(Levels, Difficulty,
                         ::testing::Values(DifficultyCase{1, 0, 10, 2.0f, 1.0f}, DifficultyCase{1, 2, 11, 2.2f, 0.9f},
                                           DifficultyCase{3, 5, 17.5f, 3.5f, 0.25f}));

}  // namespace
