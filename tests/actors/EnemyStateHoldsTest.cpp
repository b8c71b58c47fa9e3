// States an enemy must not be knocked out of: a knock-down runs to its end whatever the
// animation leaves behind or the wall it lands against, and a dead unit stays dead.
#include "EnemyArena.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace bb;
using namespace bb::test;

namespace {

/// The states the enemy passed through, in order, without repeats.
struct StateLog {
    std::vector<UNITSTATE> seen;
    float highest = -100;
    void note(const EnemyAI& e) {
        if (seen.empty() || seen.back() != e.enemyState) seen.push_back(e.enemyState);
        highest = std::max(highest, e.transform().position().y);
    }
};

struct KnockDownCase {
    const char* name;
    nlohmann::json ai;           ///< the enemy's fields
    float fighterX;              ///< the fighter stands here and knocks the enemy away from it
    bool endWall;                ///< a wall stands right behind the enemy, as at a street's end
    std::function<void(EnemyAI&, EnemyArena&)> before;  ///< what happens just before the blow
};

struct KnockDownRunsToItsEnd : EnemyArena, ::testing::WithParamInterface<KnockDownCase> {};

TEST_P(KnockDownRunsToItsEnd, FlightLandingLyingStandUpThenReady) {
    const KnockDownCase& c = GetParam();
    nlohmann::json fields = {{"sightDistance", 1.0}, {"KnockdownTimeout", 0.5}};
    for (auto it = c.ai.begin(); it != c.ai.end(); ++it) fields[it.key()] = it.value();
    std::vector<nlohmann::json> objects{enemyJson("Enemy", 0, 0, fields)};
    if (c.endWall)
        objects.push_back({{"name", "EndWall"},
                           {"layer", "Environment"},
                           {"position", {-0.65, 2, 0}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {0.6, 4, 10}}}}}});
    build(c.fighterX, objects);
    EnemyAI* e = ai("Enemy");
    if (c.before) c.before(*e, *this);
    auto blow = attack(1, true);
    blow->DefenceOverride = true;
    e->Hit(blow);
    StateLog log;
    for (int i = 0; i < 60 * 6 && !(log.seen.size() > 1 && e->enemyState == UNITSTATE::IDLE); ++i) {
        engine.runFrames(1);
        log.note(*e);
    }
    const std::vector<UNITSTATE> expected{UNITSTATE::KNOCKDOWN, UNITSTATE::KNOCKDOWNGROUNDED, UNITSTATE::STANDUP,
                                          UNITSTATE::IDLE};
    std::vector<std::string> names, wanted;
    for (UNITSTATE s : log.seen) names.push_back(toString(s));
    for (UNITSTATE s : expected) wanted.push_back(toString(s));
    EXPECT_EQ(names, wanted) << c.name;
    EXPECT_LT(log.highest, 2.5f) << c.name << ": it never climbs what it lands against";
    EXPECT_GT(e->transform().position().y, -0.2f) << c.name << ": it is still on the street";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KnockDownRunsToItsEnd,
    ::testing::Values(
        KnockDownCase{"InTheOpen", {}, 1.0f, false, nullptr},
        // The guard's animation fades out after the knock-down has begun; its end report belongs
        // to the guard, not to the knock-down.
        KnockDownCase{"RightAfterAGuard",
                      {{"defendChance", 100}},
                      1.0f,
                      false,
                      [](EnemyAI& e, EnemyArena& arena) {
                          e.Hit(arena.attack(1));
                          ASSERT_EQ(e.enemyState, UNITSTATE::DEFEND);
                          arena.engine.runFor(0.15);
                      }},
        // Pushed against the end wall of the street: the wall is no ground to launch from.
        KnockDownCase{"AgainstTheEndWall", {}, 1.0f, true, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyArena, ADeadEnemyStaysInDeathUntilItIsRemoved) {
    struct Case {
        const char* name;
        bool lying;  ///< killed while lying after a knock-down
    };
    for (const Case c : {Case{"standing", false}, Case{"lying", true}}) {
        reset();
        build(2.5f, {enemyJson("Enemy", 0, 0, {{"sightDistance", 1.0}, {"KnockdownTimeout", 0.5}, {"standUpTime", 0.5}})});
        EnemyAI* e = ai("Enemy");
        auto blow = attack(100);
        if (c.lying) {
            e->Hit(attack(1, true));
            for (int i = 0; i < 200 && e->enemyState != UNITSTATE::KNOCKDOWNGROUNDED; ++i) engine.runFrames(1);
            ASSERT_EQ(e->enemyState, UNITSTATE::KNOCKDOWNGROUNDED) << c.name;
            blow->isGroundAttack = true;
        }
        e->Hit(blow);
        ASSERT_TRUE(e->isDead) << c.name;
        Ref<GameObject> unit = &e->gameObject();
        std::vector<std::string> seen;
        while (unit) {
            const std::string s = toString(unit->getComponent<EnemyAI>()->enemyState);
            if (seen.empty() || seen.back() != s) seen.push_back(s);
            engine.runFrames(1);
        }
        EXPECT_EQ(seen, std::vector<std::string>{"DEATH"}) << c.name;
    }
}

}  // namespace
