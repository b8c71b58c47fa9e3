// Waves released area by area, counting destroyed units, and the level objectives.
#include "WaveArena.h"
#include "base/Picks.h"

#include "level/AreaColliderTrigger.h"
#include "actors/DifficultyNpc.h"
#include "menus/BeltSelection.h"
#include "menus/LevelSelection.h"

#include "actors/CamSlowMotionDelay.h"
#include "level/CameraFollow.h"
#include "render/Camera.h"

using namespace bb;
using namespace bb::test;

namespace {

// The tests drive an EnemyWaveSystem through the WaveArena fixture: build lays out the units, kill
// or destroy takes them away, and the following frames let the system react. A cleared wave raises
// currentWave and turns its area into a trigger, and the fighter entering that area releases the
// next wave. Clearing the last wave sets obj0, which is weighed against the countdown and the
// girl's flag to win or fail the level. build leaves the time scale at 0, so a test that needs
// time to pass sets it to 1 afterwards. The last test stands apart and checks the difficulty
// formulas.
float progressMaximum(GameManager& gm) { return gm.Progressbar ? gm.Progressbar->maxValue : -1; }

TEST_F(WaveArena, LaterWavesWaitHiddenUntilTheFighterEntersTheClearedArea) {
    log::Capture cap;
    build({3, 2, 4});
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the level waits for the player to start it";
    Time::setTimeScale(1);
    EXPECT_EQ(waves->totalEnemies, 9);
    EXPECT_TRUE(cap.contains("Wave 2 (Wave 2): 4 enemies"));
    EXPECT_TRUE(active("U0_0") && active("U0_2"));
    EXPECT_FALSE(active("U1_0") || active("U2_3"));

    // currentWave moves on as soon as the wave is empty, before the next units are shown, so it
    // does not say which units are active.
    killWave(0, 3);
    EXPECT_EQ(waves->currentWave, 1);
    ASSERT_NE(area(0), nullptr);
    // The area was built inactive, with its collider disabled and no trigger component; clearing
    // the wave is what arms it.
    EXPECT_TRUE(area(0)->enabled() && area(0)->isTrigger);
    EXPECT_NE(area(0)->gameObject().getComponent<AreaColliderTrigger>(), nullptr);
    EXPECT_TRUE(object("Level/W1/Area")->activeSelf()) << "the next area holds the camera";
    engine.runFor(2);
    EXPECT_FALSE(active("U1_0")) << "the second wave waits for the fighter";

    // This puts the fighter at x = -6, the centre of area 0. Entering the area of wave w releases
    // wave w + 1.
    enterArea(0);
    EXPECT_TRUE(active("U1_0") && active("U1_1"));
    EXPECT_FALSE(active("U2_0"));
    EXPECT_EQ(area(0), nullptr) << "the entered area goes";

    killWave(1, 2);
    enterArea(1);
    EXPECT_TRUE(active("U2_0"));
    // Three of the four units go first, to show that the objective waits for the very last one.
    killWave(2, 3);
    EXPECT_FALSE(waves->obj0);
    kill(unit(2, 3));
    engine.runFrames(1);
    // After the last wave the index equals the number of waves, so it must not be used to look up
    // an entry.
    EXPECT_EQ(waves->currentWave, 3);
    EXPECT_TRUE(waves->obj0);
    EXPECT_TRUE(cap.contains("Level objective met: all waves cleared"));
}

TEST_F(WaveArena, ProgressBarCountsEveryUnitOfTheLevel) {
    build({3, 2, 4});
    const float max = progressMaximum(*gm);
    // The helper returns -1 when the manager has no slider, which no real unit count can be.
    if (max < 0) GTEST_SKIP() << "the fight manager has no progress bar yet";
    EXPECT_EQ(max, 9.0f);
}

TEST_F(WaveArena, TheCameraIsHeldByTheCurrentWavesArea) {
    // The rig has to exist before build, whose single frame already hands it the area of wave 0.
    auto* rig = engine.scene().createObject("Rig");
    auto* follow = rig->addComponent<CameraFollow>();
    build({1, 1});
    EXPECT_EQ(follow->CurrentAreaCollider.get(), area(0));
    Time::setTimeScale(1);
    killWave(0, 1);
    // The camera moves on to the next area at the moment of clearing, before the fighter has
    // entered area 0.
    EXPECT_EQ(follow->CurrentAreaCollider.get(), area(1));
}

TEST_F(WaveArena, TheLastHitOfTheLevelSlowsTheGameWhenAsked) {
    GameObject* cam = engine.scene().createObject("Main Camera");
    cam->tag = "MainCamera";
    cam->addComponent<Camera>();
    cam->addComponent<CamSlowMotionDelay>();
    build({1}, {{"activateSlowMotionOnLastHit", true}, {"effectDuration", 0.5}});
    Time::setTimeScale(1);
    kill(unit(0, 0));
    engine.runFrames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    EXPECT_TRUE(waves->isSequenceRunning("LevelComplete"));
    // One second outlasts the effectDuration of 0.5, so normal speed must be back by then.
    engine.runFor(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(WaveArena, MissingEntriesAreDroppedAndCannotHoldAWaveOpen) {
    using nlohmann::json;
    // This list replaces the one build makes from the counts, while the count of 1 still creates
    // the object U0_0 that it names. If the two nulls stayed, one kill would leave the wave
    // waiting for two more.
    json list = json::array({json{{"EnemyList", json::array({nullptr, nullptr, "Level/W0/U0_0"})}}});
    build({1}, {{"EnemyWaves", list}});
    ASSERT_EQ(waves->EnemyWaves[0].EnemyList.size(), 1u);
    Time::setTimeScale(1);
    killWave(0, 1);
    EXPECT_TRUE(waves->obj0);
}

TEST_F(WaveArena, AUnitOutsideEveryWaveChangesNoWave) {
    build({2, 1});
    GameObject* prop = engine.scene().createObject("Prop");
    // The event goes out for the prop just as for a unit, so the system has to match the object
    // against its lists and not merely count events.
    kill(prop);
    engine.runFrames(1);
    EXPECT_EQ(waves->currentWave, 0);
    EXPECT_EQ(waves->EnemyWaves[0].EnemyList.size(), 2u);
}

// note: a unit that a kill volume removes is not counted, yet it must not leave its wave
// waiting forever for a death that never comes
TEST_F(WaveArena, AWaveWhoseLastUnitFellOutOfTheStageIsClearedAnyway) {
    build({2, 1});
    Time::setTimeScale(1);
    kill(unit(0, 0));
    // With one unit counted and the other simply gone, the wave can clear only if the system
    // notices the vanished entry by itself.
    destroy(unit(0, 1));  // a kill volume: no unit-destroyed event
    engine.runFrames(2);
    EXPECT_EQ(waves->currentWave, 1);
    EXPECT_TRUE(area(0)->isTrigger);
    // A wave cleared this way follows the usual path: the next one still waits for the fighter.
    EXPECT_FALSE(active("U1_0"));
}

// The safety net: a unit lost to the physics (fallen through the world, flung past the street's
// end) is removed and counted like any destroyed unit, so no wave can be held open by it.
TEST_F(WaveArena, AUnitThatLeavesTheWorldIsRemovedAndCountedAsItsWaveExpects) {
    struct Case {
        const char* name;
        glm::vec3 at;  ///< where the second unit of wave 0 ends up
        bool lost;
    };
    const Case cases[] = {{"fallen below the floor", {-1, -30, 0}, true},
                          {"past the street's end", {-80, 0, 0}, true},
                          {"beside the road", {-1, 0, 25}, true},
                          {"on the far edge, still inside", {-1, 0, 19.5f}, false}};
    for (const Case& c : cases) {
        // Loading adds to the scene, so without this the units of the previous case would still be
        // there under the same names.
        engine.scene().clearAll();
        // Each lost case breaks one limit: y = -30 is below -10, x = -80 is below -60 and z = 25
        // is above 20. The last case, z = 19.5, stays just inside.
        build({2, 1}, {{"worldBoundsMin", {-60, -10, -20}}, {"worldBoundsMax", {40, 50, 20}}});
        Time::setTimeScale(1);
        // With its partner dead, the moved unit alone holds wave 0 open, so currentWave shows
        // whether it was counted.
        kill(unit(0, 0));
        unit(0, 1)->transform().setPosition(c.at);
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        log::Capture cap;
        engine.runFrames(2);
        EXPECT_EQ(unit(0, 1) == nullptr, c.lost) << c.name;
        EXPECT_EQ(waves->currentWave, c.lost ? 1 : 0) << c.name;
        EXPECT_EQ(static_cast<int>(gm->Progressbar->value()), c.lost ? 1 : 0) << c.name << ": counted in the progress";
        EXPECT_EQ(cap.contains("left the world"), c.lost) << c.name;
    }
}

// The objective check, from the flags the waves and the countdown set.
struct Outcome {
    const char* name;
    nlohmann::json fields;
    bool clear;       // every unit is killed first
    bool girlFree;
    float runSeconds;
    // Both false means the level is still undecided when the run ends.
    bool won, failed;
};

class Objectives : public WaveArena, public ::testing::WithParamInterface<Outcome> {};

TEST_P(Objectives, EndTheLevelAsItsKindSays) {
    const Outcome c = GetParam();
    log::Capture cap;
    build({2}, c.fields);
    Time::setTimeScale(1);
    if (c.clear) killWave(0, 2);
    // The flag arrives a frame after the kills, so a rescue level must be checked again later and
    // not only at the last kill.
    waves->Girlisfree = c.girlFree;
    engine.runFor(c.runSeconds);
    EXPECT_EQ(cap.contains("Level objective met"), c.won);
    // gameCompleted alone does not tell a win from a loss; it counts as a failure only when no win
    // is expected.
    EXPECT_EQ(gm->gameCompleted && !c.won, c.failed);
    if (c.failed) {
        EXPECT_FALSE(gm->panels[3]->activeSelf()) << "HUD hidden";
        EXPECT_TRUE(gm->panels[1]->activeSelf()) << "fail panel shown";
        EXPECT_EQ(Time::timeScale(), 0.0f);
    } else {
        EXPECT_FALSE(gm->panels[1]->activeSelf());
    }
}

// An ordinary level ignores its time: 4 s run against a Leveltime of 2 and nothing happens. A
// bonus level is won by clearing it or by lasting until the time is up. A time limit level is lost
// when 3 s run out and stays open with 30. A rescue level needs both the units gone and the girl
// free.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Objectives,
    ::testing::Values(
        Outcome{"OrdinaryCleared", {}, true, false, 0.5f, true, false},
        Outcome{"OrdinaryUnitsLeft", {{"Leveltime", 2}}, false, false, 4, false, false},
        Outcome{"BonusTimeRunsOutWithUnitsLeft", {{"isbonuslevel", true}, {"Leveltime", 3}}, false, false, 4, true, false},
        Outcome{"BonusClearedFirst", {{"isbonuslevel", true}, {"Leveltime", 30}}, true, false, 0.5f, true, false},
        Outcome{"TimeLimitClearedInTime", {{"istimelimitlevel", true}, {"Leveltime", 30}}, true, false, 0.5f, true, false},
        Outcome{"TimeLimitRunsOut", {{"istimelimitlevel", true}, {"Leveltime", 3}}, false, false, 4, false, true},
        Outcome{"TimeLimitStillRunning", {{"istimelimitlevel", true}, {"Leveltime", 30}}, false, false, 4, false, false},
        Outcome{"RescueClearedGirlHeld", {{"Girlmission", true}}, true, false, 0.5f, false, false},
        Outcome{"RescueClearedGirlFree", {{"Girlmission", true}}, true, true, 0.5f, true, false},
        Outcome{"RescueGirlFreeUnitsLeft", {{"Girlmission", true}}, false, true, 0.5f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaveArena, TimeModeShowsTheTimerAndOnBonusLevelsTheCoinCounter) {
    build({1}, {{"isbonuslevel", true}, {"Leveltime", 20}});
    EXPECT_TRUE(Countdown::IstimeStart);
    EXPECT_EQ(Countdown::TotalTime, 20.0f);
    EXPECT_TRUE(gm->timeimage->activeSelf());
    EXPECT_TRUE(gm->coinCounterBox->activeSelf());
}

TEST_F(WaveArena, AnUntimedLevelLoadsItsTimeButNeverCountsIt) {
    build({1}, {{"Leveltime", 20}});
    Time::setTimeScale(1);
    engine.runFor(1);
    EXPECT_FALSE(Countdown::IstimeStart);
    // A second has run at normal speed and the full 20 is still there.
    EXPECT_EQ(Countdown::TotalTime, 20.0f);
    EXPECT_FALSE(gm->timeimage->activeSelf());
    EXPECT_FALSE(gm->coinCounterBox->activeSelf());
}

TEST_F(WaveArena, ATimeLimitLevelClearedInTheFrameTheTimeRunsOutIsWon) {
    log::Capture cap;
    build({1}, {{"istimelimitlevel", true}, {"Leveltime", 30}});
    Time::setTimeScale(1);
    // This must follow build, whose frame loads Leveltime into TotalTime and would overwrite it.
    Countdown::TotalTime = 1.01f;  // the next frame's countdown crosses one second
    kill(unit(0, 0));
    engine.runFrames(1);
    // Both flags being set proves that the tie really happened; the win then takes precedence over
    // the failure.
    EXPECT_TRUE(waves->timefinish && waves->obj0);
    EXPECT_TRUE(cap.contains("Level objective met: all waves cleared"));
    EXPECT_FALSE(cap.contains("Level failed"));
}

struct Difficulty {
    int belt, level, L;
    float health100;
};

// The expected values follow L = (belt - 1) * 5 + level, so belt 3, level 5 gives 15, and each
// result is 5 % of the input times L: 100 * 0.05 * 15 = 75. Belt 0, level 0 gives -5 and a
// negative increase, since nothing is clamped.
TEST(DifficultyNpcTest, ScalesByTheSelectedBeltAndLevel) {
    for (const Difficulty c : {Difficulty{1, 1, 1, 5}, Difficulty{3, 5, 15, 75}, Difficulty{0, 0, -5, -25},
                               Difficulty{2, 3, 8, 40}}) {
        // Picks is shared static state, and the values of the last row stay in it after the test.
        Picks::belt = c.belt;
        Picks::level = c.level;
        EXPECT_EQ(DifficultyNpc::levelNumber(), c.L);
        EXPECT_FLOAT_EQ(DifficultyNpc::HealthToIncrease(100), c.health100);
        EXPECT_FLOAT_EQ(DifficultyNpc::DmgToIncrease(20), c.health100 / 5);
        EXPECT_FLOAT_EQ(DifficultyNpc::speedToIncrease(2), c.health100 / 50);
        EXPECT_FLOAT_EQ(DifficultyNpc::knockdownTimeToDecrease(100), c.health100) << "the 5 % the enemies use";
    }
}

}  // namespace
