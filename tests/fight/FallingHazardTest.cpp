// The falling-box hazard in a small fight: armed as soon as the fight runs, frozen by a pause,
// the warning mark at the fighter's feet after the arming delay, nothing after a win.
#include <gtest/gtest.h>

#include "actors/FallingObject.h"
#include "FightFixture.h"
#include "base/ObjectPool.h"
#include "log/Log.h"
#include "fight/FallingHazard.h"

using namespace bb;
using namespace bb::test;

namespace {

struct Hazard : Fight {
    Ref<GameObject> warning;
    void buildWithPool() {
        GameObject* p = engine.scene().buildObject("Pool");
        auto* pool = p->addComponent<ObjectPool>();
        // any template stands in for the warning mark: the wait is what is tested
        pool->_pools = {Pool{"Warning", Prefab{"StreetWindow"}, 1}};
        engine.scene().attach(p);
        build(Adventure);
        gm->instantiatedPlayer->transform().setPosition({3, 0, 0.5f});
        ASSERT_EQ(pool->poolDictionary["Warning"].size(), 1u);
        warning = pool->poolDictionary["Warning"].front();
        ASSERT_TRUE(warning);
    }
};

TEST_F(Hazard, PausingFreezesTheWaitAndTheBoxLandsFiveSecondsOfPlayAfterArming) {
    log::Capture quiet;  // the pool also lacks the fireball
    buildWithPool();
    EXPECT_TRUE(FallingObject::boxFalling) << "armed on the first frame";
    engine.runFor(2.0);
    gm->pausebutton();
    EXPECT_TRUE(gm->Pausepanel->activeSelf());
    engine.runFor(10.0);
    EXPECT_FALSE(warning->activeSelf());
    gm->resume();
    engine.runFor(2.85);
    EXPECT_FALSE(warning->activeSelf());
    engine.runFor(0.2);
    EXPECT_TRUE(warning->activeSelf());
    const glm::vec3 at = warning->transform().position();
    EXPECT_NEAR(at.x, 3, 1e-3);
    EXPECT_NEAR(at.z, 0.5f, 1e-3);
}

TEST_F(Hazard, AWaitThatEndsAfterTheWinDropsNothing) {
    log::Capture quiet;
    buildWithPool();
    engine.runFor(3.0);
    gm->gameCompleted = true;
    engine.runFor(10.0);
    EXPECT_FALSE(warning->activeSelf());
}

TEST_F(Fight, HazardsFallInEveryModeButTheDuelAndTheManagerBringsTheirDropper) {
    struct Case {
        int mode;
        bool armed;
    };
    for (const Case c : {Case{Adventure, true}, Case{Duel, false}, Case{Destruction, true}, Case{Monster, true}}) {
        engine.scene().clearAll();
        stars.clear(), rewardButtons.clear(), panels.clear();
        FallingObject::boxFalling = false;
        build(c.mode);
        EXPECT_EQ(FallingObject::boxFalling, c.armed) << "mode " << c.mode;
        EXPECT_EQ(gm->gameObject().getComponents<FallingHazard>().size(), 1u);
    }
}

}  // namespace
