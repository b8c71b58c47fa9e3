// Each action of the fighter ends when its own time is up: the end that an earlier action
// scheduled, or the end report of an animation it cut short, never ends the one after it.
#include <functional>
#include <memory>

#include "CombatArena.h"
#include "actors/EnemyActions.h"
#include "actors/Weapon.h"

using namespace bb;
using namespace bb::test;

namespace {

struct EndCase {
    const char* name;
    std::function<void(CombatArena&)> first;   ///< at 0 s
    double at;                                  ///< seconds after the first, while it still plays
    std::function<void(CombatArena&)> second;
    UNITSTATE secondState;
};

struct ANewAction : CombatArena, ::testing::WithParamInterface<EndCase> {};

TEST_P(ANewAction, EndsAtItsOwnTimeNotAtTheEndOfTheOneItCutShort) {
    const EndCase& c = GetParam();
    settle();
    c.first(*this);
    run(c.at);
    c.second(*this);
    ASSERT_EQ(state(), c.secondState);
    ASSERT_TRUE(combat->lastAttack);
    run(combat->lastAttack->duration - 0.05);
    EXPECT_EQ(state(), c.secondState) << "just before its own end";
    run(0.15);
    EXPECT_EQ(state(), UNITSTATE::IDLE) << "just after it";
}

void layTargetDown(CombatArena& a) {
    a.target->getComponent<EnemyActions>()->enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    EnemyManager::enemyList.push_back(a.target);
    EnemyManager::getActiveEnemies();
}

void putABatInReach(CombatArena& a) {
    GameObject* item = a.engine.scene().createObject("Bat");
    auto* pickup = item->addComponent<PracticePickup>();
    pickup->weapon = std::make_shared<Weapon>();
    pickup->weapon->timesToUse = 3;
    pickup->weapon->damageObject->animTrigger = "WeaponAttack";
    pickup->weapon->damageObject->duration = 0.6f;
    a.fighter->sendMessage("ItemInRange", Arg(item->path()));
    a.press("Punch");
    ASSERT_EQ(a.state(), UNITSTATE::PICKUPITEM);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ANewAction,
    ::testing::Values(
        EndCase{"MegaComboDuringAPunch", [](CombatArena& a) { a.press("Punch"); }, 0.25,
                [](CombatArena& a) { a.press("MEGACOMBO"); }, UNITSTATE::PUNCH},
        EndCase{"GroundKickDuringAComboStep", [](CombatArena& a) { a.press("Punch"); }, 0.25,
                [](CombatArena& a) {
                    layTargetDown(a);
                    a.press("Kick");
                },
                UNITSTATE::GROUNDKICK},
        // The pick-up is over at 0.3 s while its animation still plays; the animation's end
        // report belongs to the pick-up, not to the swing that cuts it short.
        EndCase{"WeaponSwingDuringThePickUpAnimation", putABatInReach, 0.35, [](CombatArena& a) { a.press("Punch"); },
                UNITSTATE::USEWEAPON}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatArena, AnAnimationsEndReportEndsOnlyTheStateItPlays) {
    struct Case {
        UNITSTATE unitState;
        const char* report;
        bool ends;
    };
    const Case cases[] = {{UNITSTATE::PICKUPITEM, "PICKUPITEM", true},
                          {UNITSTATE::USEWEAPON, "PICKUPITEM", false},
                          {UNITSTATE::KNOCKDOWN, "DEFEND", false},
                          {UNITSTATE::USEWEAPON, "", true}};  // a clip's own end event names nothing
    settle();
    GameObject* model = fighter->transform().find("Model") ? &fighter->transform().find("Model")->gameObject() : nullptr;
    ASSERT_TRUE(model);
    for (const Case& c : cases) {
        unit->SetState(c.unitState);
        if (*c.report) model->sendMessage("Ready", Arg(std::string(c.report)));
        else model->sendMessage("Ready");
        EXPECT_EQ(state(), c.ends ? UNITSTATE::IDLE : c.unitState) << toString(c.unitState) << " / " << c.report;
    }
}

}  // namespace
