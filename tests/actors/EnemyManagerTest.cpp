// The registry: how many enemies engage at once, the hand-over to an enemy that was hit,
// the depth spread of a group, the player's death and revive.
#include "EnemyArena.h"

#include <string>

using namespace bb;
using namespace bb::test;

namespace {

struct Group : EnemyArena {
    /// `n` enemies E0…E(n-1) far from the fighter, registering in the same frame.
    void group(int n, float radius = 0.3f, const nlohmann::json& ai = {}) {
        std::vector<nlohmann::json> enemies;
        for (int i = 0; i < n; ++i) enemies.push_back(enemyJson("E" + std::to_string(i), 8.0f + i, 0, ai, radius));
        build(-20, enemies);
    }
    std::vector<ENEMYTACTIC> tactics(int n) {
        std::vector<ENEMYTACTIC> out;
        for (int i = 0; i < n; ++i) out.push_back(ai("E" + std::to_string(i))->enemyTactic);
        return out;
    }
    void kill(const std::string& name) {
        ai(name)->gameObject().getComponent<HealthSystem>()->SubstractHealth(1000);
    }
};

constexpr ENEMYTACTIC E = ENEMYTACTIC::ENGAGE;
constexpr ENEMYTACTIC M = ENEMYTACTIC::KEEPMEDIUMDISTANCE;

TEST_F(Group, WithoutAWaveSystemThreeEngageAndADeathFreesAPlace) {
    group(5);
    ASSERT_EQ(EnemyManager::enemyList.size(), 5u);
    EXPECT_EQ(EnemyManager::MaxEnemyAttacking(), 3);
    EnemyManager::SetEnemyTactics();
    EXPECT_EQ(tactics(5), (std::vector<ENEMYTACTIC>{E, E, E, M, M}));
    kill("E1");
    EXPECT_EQ(EnemyManager::enemyList.size(), 4u);
    EXPECT_EQ(ai("E3")->enemyTactic, E);
    EXPECT_EQ(ai("E4")->enemyTactic, M);
}

TEST_F(Group, TheLevelsWaveSystemSetsHowManyEngage) {
    group(5);
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::loadJson(
        engine.scene(),
        {{"version", 1},
         {"objects",
          {{{"name", "Waves"}, {"components", {{{"type", "EnemyWaveSystem"}, {"MaxAttackers", 2}, {"EnemyWaves", {{{"WaveName", "W"}}}}}}}}}}},
        "waves", &errors));
    EXPECT_EQ(EnemyManager::MaxEnemyAttacking(), 2);
    EnemyManager::SetEnemyTactics();
    EXPECT_EQ(tactics(5), (std::vector<ENEMYTACTIC>{E, E, M, M, M}));
}

TEST_F(Group, AHitEnemyEngagesAndTheFirstOtherStepsBack) {
    group(5);
    EnemyManager::SetEnemyTactics();
    ai("E4")->Hit(attack(1));
    EXPECT_EQ(tactics(5), (std::vector<ENEMYTACTIC>{M, E, E, M, E}));
    // Hitting an engaged enemy hands nothing over.
    ai("E1")->Hit(attack(1));
    EXPECT_EQ(tactics(5), (std::vector<ENEMYTACTIC>{M, E, E, M, E}));
    // The first other entry steps back even when it was not engaging.
    ai("E3")->Hit(attack(1));
    EXPECT_EQ(tactics(5), (std::vector<ENEMYTACTIC>{M, E, E, E, E}));
}

TEST_F(Group, InactiveAndDestroyedEntriesAreSkippedButCounted) {
    group(4);
    ai("E0")->gameObject().setActive(false);
    destroy(&ai("E1")->gameObject());
    engine.runFrames(1);
    EnemyManager::getActiveEnemies();
    ASSERT_EQ(EnemyManager::activeEnemies.size(), 2u);
    EXPECT_EQ(EnemyManager::activeEnemies[0].get(), &ai("E2")->gameObject());
    EXPECT_EQ(EnemyManager::enemyList.size(), 4u);
    EnemyManager::ForceEnemyTactic(ENEMYTACTIC::KEEPFARDISTANCE);
    EXPECT_EQ(ai("E3")->enemyTactic, ENEMYTACTIC::KEEPFARDISTANCE);
    EXPECT_EQ(ai("E0")->enemyTactic, E);
}

struct SpreadCase {
    int count;
    float radius;
    std::vector<float> offsets;
};

class DepthSpread : public Group, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(DepthSpread, UnitsRegisteringTogetherSpreadSymmetricallyCappedByTheAttackBand) {
    const SpreadCase c = GetParam();
    group(c.count, c.radius);
    engine.runFor(0.15);
    for (int i = 0; i < c.count; ++i) EXPECT_NEAR(ai("E" + std::to_string(i))->ZSpread, c.offsets[i], 1e-4f) << i;
}

INSTANTIATE_TEST_SUITE_P(Groups, DepthSpread,
                         ::testing::Values(SpreadCase{1, 0.3f, {0}}, SpreadCase{2, 0.3f, {-0.6f, 0.6f}},
                                           SpreadCase{3, 0.5f, {-2, 0, 1.3f}}));

TEST_F(Group, EngagedEnemiesApproachAtTheirDepthOffsetClampedToTheAttackBand) {
    // Three units, radius 0.5: offsets -2, 0, 1.3; walking to the fighter, ENGAGE clamps the
    // offset to [0, 1.4], so the first one walks level with the fighter and the third 1.3 in front.
    // The middle one stays out of sight far away.
    const nlohmann::json slow = {{"attackInterval", 100}};
    build(0, {enemyJson("E0", 5, 0, slow, 0.5f), enemyJson("E1", 25, 0, slow, 0.5f), enemyJson("E2", 7, 0, slow, 0.5f)});
    engine.runFor(5);
    EXPECT_NEAR(engine.scene().find("E0")->transform().position().z, 0.0f, 0.15f);
    EXPECT_LT(engine.scene().find("E2")->transform().position().z, -1.0f);
    EXPECT_NEAR(x("E1"), 25.0f, 0.01f);
}

TEST_F(Group, ThePlayersDeathStopsEveryoneAndARevivedFighterIsFoughtAgain) {
    group(3);
    engine.runFor(0.2);  // spread
    kill("E2");
    EnemyManager::PlayerHasDied();
    EXPECT_TRUE(EnemyManager::enemyList.empty());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ai("E" + std::to_string(i))->enableAI) << i;

    // The fighter is destroyed and a new one spawned; the living enemies register again.
    destroy(player());
    engine.runFrames(1);
    std::vector<std::string> errors;
    ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), {{"version", 1}, {"objects", {fighterJson(0)}}}, "revive", &errors));
    FightHost::onRespawn();
    ASSERT_EQ(EnemyManager::enemyList.size(), 2u);  // the dead one stays out
    EXPECT_EQ(EnemyManager::enemyList[0].get(), &ai("E0")->gameObject());
    EXPECT_EQ(ai("E0")->target.get(), player());
    EXPECT_FALSE(ai("E0")->enableAI);
    EnemyManager::PlayerHasRevived();
    EXPECT_TRUE(ai("E0")->enableAI);
    EXPECT_TRUE(ai("E1")->enableAI);
    engine.runFor(0.15);
    EXPECT_NEAR(ai("E0")->ZSpread, -0.6f, 1e-4f);  // spread again among the two
    engine.runFor(2);
    EXPECT_LT(x("E0"), 7.0f);  // walking to the new fighter
}

}  // namespace
