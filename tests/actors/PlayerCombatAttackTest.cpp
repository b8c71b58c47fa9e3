// The fighter's attacks: the rule list, combo windows and chaining, buffered presses, running,
// ground, jump and mega attacks, weapons, and the upgrades applied at the start of a fight.
#include <cmath>
#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "CombatArena.h"
#include "actors/EnemyActions.h"
#include "actors/Weapon.h"
#include "input/Input.h"
#include "scene/Random.h"

using namespace bb;
using namespace bb::test;

namespace {

/// Which record the fighter's last attack was: "P0".."P2", "K0".."K2" or "?".
std::string lastStep(const PlayerCombat& c) {
    // Records are compared by identity, not by content, so two steps with equal values are still
    // told apart. "?" covers no attack yet as well as running, ground, jump, mega and weapon
    // attacks.
    for (std::size_t i = 0; i < c.PunchCombo.size(); ++i)
        if (c.lastAttack == c.PunchCombo[i]) return "P" + std::to_string(i);
    for (std::size_t i = 0; i < c.KickCombo.size(); ++i)
        if (c.lastAttack == c.KickCombo[i]) return "K" + std::to_string(i);
    return "?";
}

// One timeline of presses and what it must play. The entries of steps match presses one to one,
// and resetOnChange is copied to the fighter's resetComboChainOnChangeCombo.
struct ComboCase {
    const char* name;
    std::vector<std::pair<double, const char*>> presses;  ///< seconds after the first press
    bool targetPresent;
    bool resetOnChange;
    std::vector<std::string> steps;  ///< the record started by each press
};

// CombatArena is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
struct ComboWindow : CombatArena, ::testing::WithParamInterface<ComboCase> {};

}  // namespace

TEST_P(ComboWindow, PressesOnTheTimelinePlayTheseSteps) {
    const ComboCase& c = GetParam();
    combat->resetComboChainOnChangeCombo = c.resetOnChange;
    if (!c.targetPresent) removeTarget();
    settle();
    double at = 0;
    std::vector<std::string> played;
    for (auto [t, action] : c.presses) {
        // The times in a case count from the first press, while run takes a span, so the
        // difference is run: presses at 0, 0.6 and 1.2 wait 0, 0.6 and 0.6 s.
        run(t - at);
        at = t;
        press(action);
        played.push_back(lastStep(*combat));
        // A press that was only buffered would leave the time of the earlier attack here, so this
        // shows that each press started a step itself.
        EXPECT_NEAR(combat->lastAttackTime, Time::time(), 1e-6) << "press at " << t << " starts an attack";
    }
    EXPECT_EQ(played, c.steps);
}

// A chain stays open for 0.4 + 0.5 = 0.9 s after a press: 0.6 falls inside, 1.0 outside. With
// three records the fourth press wraps to step 0. A kick that continues a punch chain takes the
// next index, K1, not K0.
INSTANTIATE_TEST_SUITE_P(
    Combos, ComboWindow,
    ::testing::Values(
        // Steps of 0.4 s with 0.5 s to continue: presses 0.6 s apart chain and wrap.
        ComboCase{"ChainAndWrap", {{0, "Punch"}, {0.6, "Punch"}, {1.2, "Punch"}, {1.8, "Punch"}}, true, false,
                  {"P0", "P1", "P2", "P0"}},
        ComboCase{"LateSecondPress", {{0, "Punch"}, {1.0, "Punch"}}, true, false, {"P0", "P0"}},
        ComboCase{"MissBreaksTheChain", {{0, "Punch"}, {0.6, "Punch"}}, false, false, {"P0", "P0"}},
        ComboCase{"KickContinuesThePunchChain", {{0, "Punch"}, {0.6, "Kick"}}, true, false, {"P0", "K1"}},
        ComboCase{"KickRestartsWhenChainsAreSeparate", {{0, "Punch"}, {0.6, "Kick"}}, true, true, {"P0", "K0"}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
struct BufferedPress : CombatArena, ::testing::WithParamInterface<bool> {};
}  // namespace

// The second press comes at 0.2 s, while step 0 still plays, and is only remembered. When step 0
// ends at 0.4 s, the next step starts if the punch hit; after a miss the fighter goes idle. The
// check at 0.45 s sees step 1 just 0.05 s old, so there is still one hit.
TEST_P(BufferedPress, APressDuringAPunchChainsTheNextStepOnlyAfterAHit) {
    const bool targetPresent = GetParam();
    if (!targetPresent) removeTarget();
    settle();
    press("Punch");
    run(0.2);
    press("Punch");  // buffered
    EXPECT_EQ(combat->attackNum, 0);
    // The flag is set with or without a target; whether it leads to a step is decided when the
    // running step ends.
    EXPECT_TRUE(combat->continuePunchCombo);
    run(0.25);  // step 0 ended at 0.4
    EXPECT_EQ(state(), targetPresent ? UNITSTATE::PUNCH : UNITSTATE::IDLE);
    EXPECT_EQ(combat->attackNum, targetPresent ? 1 : 0);
    EXPECT_EQ(dummy->hits.size(), targetPresent ? 1u : 0u);
}
INSTANTIATE_TEST_SUITE_P(HitOrMiss, BufferedPress, ::testing::Bool());

TEST_F(CombatArena, TheHitCheckUsesTheAttacksOwnBoxAndRecord) {
    settle();
    press("Punch");
    run(0.3);  // the jab's hit frame is at 0.12 s
    ASSERT_EQ(dummy->hits.size(), 1u);
    EXPECT_EQ(dummy->hits[0], combat->PunchCombo[0]) << "the shared record itself";
    EXPECT_EQ(dummy->hits[0]->inflictor.get(), fighter);
    EXPECT_TRUE(combat->targetHit);

    // Facing away, the same punch finds nothing.
    run(1.0);
    InputManager::DirectionEvent({1, 0}, false);  // stick right: face Right (world -x)
    // Lets the stick go again, so the fighter stands still for the punch; the direction it turned
    // to stays.
    InputManager::DirectionEvent({0, 0}, false);
    EXPECT_EQ(combat->currentDirection, DIRECTION::Right);
    press("Punch");
    run(0.3);
    // The count still holds the hit from the first punch, and targetHit has gone back to false, so
    // it describes the latest attack only.
    EXPECT_EQ(dummy->hits.size(), 1u);
    EXPECT_FALSE(combat->targetHit);
}

TEST_F(CombatArena, RunningAttacksReplaceTheComboWhileRunning) {
    settle();
    press("Run");
    ASSERT_EQ(state(), UNITSTATE::RUN);
    press("Punch");
    EXPECT_EQ(state(), UNITSTATE::ATTACK);
    EXPECT_EQ(combat->lastAttack, combat->RunningPunch);
    EXPECT_EQ(combat->attackNum, -1) << "no combo step";
    // Outlasts the running attack. Its state has to end before the next Run press can count.
    run(0.7);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
    press("Run");
    press("Kick");
    EXPECT_EQ(combat->lastAttack, combat->RunningKick);
    press("Punch");
    EXPECT_EQ(combat->lastAttack, combat->RunningKick) << "ATTACK takes no more action events";
}

TEST_F(CombatArena, GroundAttacksGoToTheNearestFacedEnemyWhenItLies) {
    auto* lying = target->getComponent<EnemyActions>();
    lying->enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    // The test changes the enemy list by hand, so it calls getActiveEnemies after every such
    // change; moving an enemy, as done further down, needs no new call.
    EnemyManager::enemyList.push_back(target);
    EnemyManager::getActiveEnemies();
    settle();
    press("Punch");
    EXPECT_EQ(state(), UNITSTATE::GROUNDPUNCH);
    EXPECT_EQ(combat->lastAttack, combat->GroundPunchData);
    run(0.8);
    press("Kick");
    EXPECT_EQ(state(), UNITSTATE::GROUNDKICK);
    run(0.8);

    // A standing enemy closer than the lying one hides it.
    GameObject* standing = engine.scene().createObject("Standing");
    standing->addComponent<EnemyActions>();
    standing->transform().setPosition({0.6f, 0, 0});
    EnemyManager::enemyList.insert(EnemyManager::enemyList.begin(), standing);
    EnemyManager::getActiveEnemies();
    // The nearest faced enemy is now the standing one at 0.6, so the same press plays a combo
    // punch although an enemy still lies behind it.
    press("Punch");
    EXPECT_EQ(state(), UNITSTATE::PUNCH);
    run(0.8);
    // Behind the fighter or beyond the distance, a lying enemy invites nothing.
    standing->transform().setPosition({-0.6f, 0, 0});
    // The fighter faces world +x, so −0.6 puts the standing enemy at its back, and 1.6 puts the
    // lying one beyond reach. Neither counts, and the punch is an ordinary one.
    target->transform().setPosition({1.6f, 0, 0});
    press("Punch");
    EXPECT_EQ(state(), UNITSTATE::PUNCH);
}

TEST_F(CombatArena, JumpKickHitsEachUnitOnceAndOnlyOncePerJump) {
    combat->JumpKickData->CollSize = 2.5f;  // the target stays inside the box all jump long
    settle();
    press("Jump");
    run(0.1);
    ASSERT_EQ(state(), UNITSTATE::JUMPING);
    press("Kick");
    EXPECT_EQ(state(), UNITSTATE::JUMPKICK);
    EXPECT_EQ(combat->lastAttack, combat->JumpKickData);
    run(0.2);
    press("Punch");  // JUMPKICK takes no action events
    EXPECT_EQ(combat->lastAttack, combat->JumpKickData);
    run(2.0);  // lands
    // The box covers the target for many frames of the jump, so a single hit shows that a unit
    // already struck is skipped for the rest of it.
    EXPECT_EQ(dummy->hits.size(), 1u);
    EXPECT_NE(state(), UNITSTATE::JUMPKICK);
}

TEST_F(CombatArena, MegaComboOnTheGroundPlaysInPunchAndBuffersTheNextPunch) {
    settle();
    press("Jump");
    run(0.1);
    press("MEGACOMBO");
    EXPECT_NE(state(), UNITSTATE::PUNCH) << "not in the air";
    run(2.0);
    // Fixes the random choice between the two mega records. The check below accepts either, so it
    // does not depend on which one this seed gives.
    Random::seed(7);
    press("MEGACOMBO");
    EXPECT_EQ(state(), UNITSTATE::PUNCH);
    EXPECT_TRUE(combat->lastAttack == combat->MegaCombodata[0] || combat->lastAttack == combat->MegaCombodata[1]);
    // A mega combo is no step of the chain, just like a running attack, but it plays in the PUNCH
    // state, which is why the next punch is buffered and not started.
    EXPECT_EQ(combat->attackNum, -1);
    press("Punch");
    EXPECT_TRUE(combat->continuePunchCombo);
}

namespace {
std::shared_ptr<Weapon> bat(DEGENERATETYPE wear, int uses) {
    auto w = std::make_shared<Weapon>();
    w->degenerateType = wear;
    w->timesToUse = uses;
    w->damageObject->animTrigger = "WeaponAttack";
    w->damageObject->duration = 0.6f;
    w->damageObject->CollSize = 1;
    w->damageObject->collDistance = 1;
    w->damageObject->collHeight = 1;
    return w;
}
}  // namespace

// Without a weapon, a punch beside this lying enemy would be a ground punch, so the test shows
// that the weapon rule comes first. The swing hits and takes the uses from 5 to 4.
TEST_F(CombatArena, AWeaponInHandTakesEveryPunchButNotKicks) {
    target->getComponent<EnemyActions>()->enemyState = UNITSTATE::KNOCKDOWNGROUNDED;
    EnemyManager::enemyList.push_back(target);
    EnemyManager::getActiveEnemies();
    settle();
    combat->equipWeapon(bat(DEGENERATETYPE::DEGENERATEONHIT, 5));
    press("Punch");
    EXPECT_EQ(state(), UNITSTATE::USEWEAPON) << "even beside a downed enemy";
    EXPECT_EQ(combat->lastAttackInput, "WeaponAttack");
    run(0.7);
    EXPECT_EQ(combat->currentWeapon->timesToUse, 4) << "the swing hit: one use spent";
    // The enemy has to stand again, or the kick would become a ground kick and say nothing about
    // the weapon.
    target->getComponent<EnemyActions>()->enemyState = UNITSTATE::IDLE;
    press("Kick");
    EXPECT_EQ(state(), UNITSTATE::KICK);
}

namespace {
// A kind of wear, the uses at the start, and the number of swings after which the weapon must be
// gone.
struct WeaponWear {
    DEGENERATETYPE wear;
    int uses;
    int swings;
};
struct WeaponBreak : CombatArena, ::testing::WithParamInterface<WeaponWear> {};
}  // namespace

TEST_P(WeaponBreak, WeaponsBreakTheirDurationAfterTheLastSwing) {
    const WeaponWear c = GetParam();
    // With nobody to hit, the case worn by hits shows that a weapon on its last use breaks after a
    // miss too.
    removeTarget();
    settle();
    combat->equipWeapon(bat(c.wear, c.uses));
    for (int i = 0; i < c.swings; ++i) {
        EXPECT_TRUE(combat->currentWeapon) << "swing " << i;
        press("Punch");
        EXPECT_EQ(state(), UNITSTATE::USEWEAPON);
        // Earlier swings get 0.7 s so that the fighter is free for the next press. The last gets
        // 0.5 s, short of its 0.6 s, so the weapon is still held; the further 0.2 s below passes
        // the end and it is gone.
        run(i + 1 < c.swings ? 0.7 : 0.5);
    }
    EXPECT_TRUE(combat->currentWeapon) << "breaks the swing's duration after it";
    run(0.2);
    EXPECT_FALSE(combat->currentWeapon);
}
// Worn by use with 2 uses: after the second swing; worn by hits with 1 use left: after the
// next swing, even a miss.
INSTANTIATE_TEST_SUITE_P(Wear, WeaponBreak,
                         ::testing::Values(WeaponWear{DEGENERATETYPE::DEGENERATEONUSE, 2, 2},
                                           WeaponWear{DEGENERATETYPE::DEGENERATEONHIT, 1, 1}));

TEST_F(CombatArena, PickingUpAnItemInRangeAsksTheItemToHandItOver) {
    GameObject* item = engine.scene().createObject("Item");
    auto* pickup = item->addComponent<PracticePickup>();
    pickup->weapon = bat(DEGENERATETYPE::DEGENERATEONUSE, 3);
    settle();
    fighter->sendMessage("ItemInRange", Arg(item->path()));
    EXPECT_EQ(combat->itemInRange.get(), item);
    GameObject* other = engine.scene().createObject("Other");
    fighter->sendMessage("ItemOutOfRange", Arg(other->path()));
    EXPECT_EQ(combat->itemInRange.get(), item) << "only the stored item is forgotten";
    press("Punch");
    EXPECT_EQ(state(), UNITSTATE::PICKUPITEM);
    // Stops between the two moments that matter: the weapon changes hands at 0.2 s, while the
    // pick-up state runs on and is over by the check at 0.4 s.
    run(0.25);
    EXPECT_EQ(combat->GetCurrentWeapon(), pickup->weapon) << "handed over 0.2 s into the pick-up";
    EXPECT_EQ(pickup->weapon->damageObject->inflictor.get(), fighter);
    run(0.15);
    EXPECT_EQ(state(), UNITSTATE::IDLE);
}

TEST_F(CombatArena, TheDamageUpgradeSetsComboDamageAndAddsToMegaCombos) {
    // Stored before settle, because the upgrade is read when the fighter starts.
    Prefs::setFloat("Playerdmglevel0", 12.5f);
    settle();
    for (auto& r : combat->PunchCombo) EXPECT_EQ(r->damage, 12.5f);
    for (auto& r : combat->KickCombo) EXPECT_EQ(r->damage, 12.5f);
    // Combo records take the stored value itself, while mega records add it to their own: 20 +
    // 12.5 = 32.5 and 25 + 12.5 = 37.5.
    EXPECT_EQ(combat->MegaCombodata[0]->damage, 32.5f);
    EXPECT_EQ(combat->MegaCombodata[1]->damage, 37.5f);
    EXPECT_EQ(combat->RunningPunch->damage, 7.0f) << "running, ground and jump records keep theirs";
    EXPECT_EQ(PlayerCombat::instance, combat);
}

namespace {
/// Presses a keyboard key in the input phase of the next frame, as the window would.
class KeyPress : public Subsystem {
public:
    std::string key;
    void input() override {
        if (!key.empty()) Input::setKey(key, true);
        // Cleared after use, so one assignment gives one press. The key counts as down until the
        // test calls Input::clear().
        key.clear();
    }
};
}  // namespace

// Input that must leave the fighter as it is: a key of no control, and every control once the
// fighter is dead.
TEST_F(CombatArena, InputWithNoMeaningLeavesTheFighterAsItIs) {
    struct Case {
        const char* name;
        bool dead;
        std::function<void(CombatArena&)> input;
    };
    KeyPress keys;
    engine.addSubsystem(&keys);
    const Case cases[] = {
        {"the key L", false, [&keys](CombatArena& a) { keys.key = "L"; a.engine.runFrames(1); }},
        {"the guard held while dead", true, [](CombatArena& a) { InputManager::defendKeyDown = true; a.run(0.3); }},
        {"the stick while dead", true,
         [](CombatArena& a) {
             InputManager::DirectionEvent({1, 0}, false);
             InputManager::DirectionEvent({1, 0}, false);
             a.run(0.3);
         }},
    };
    for (const Case& c : cases) {
        // Gives each case a fresh arena inside one test. Starting with TearDown keeps the calls
        // paired: it closes the SetUp made before the test body or by the last case, and the
        // framework's own TearDown closes the final one.
        TearDown();
        engine.scene().clearAll();
        SetUp();
        settle();
        // Far more than the fighter's hit points, so it dies at once; the ASSERT below sees isDead
        // without another frame.
        if (c.dead) health->SubstractHealth(1000);
        ASSERT_EQ(combat->isDead, c.dead) << c.name;
        // The state is noted after the death, so for a dead fighter "unchanged" means that it
        // stays in its dead state.
        const UNITSTATE before = state();
        const glm::quat facing = fighter->transform().rotation();
        const DIRECTION direction = combat->currentDirection;
        c.input(*this);
        EXPECT_EQ(state(), before) << c.name;
        EXPECT_EQ(combat->lastAttack, nullptr) << c.name;
        EXPECT_EQ(combat->currentDirection, direction) << c.name;
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared; a value near 1 means no turn.
        EXPECT_GT(std::abs(glm::dot(fighter->transform().rotation(), facing)), 1.0f - 1e-5f) << c.name << ": no turn";
        // The guard flag and the key states are shared by the whole program, so they are put back
        // before the next case.
        InputManager::defendKeyDown = false;
        Input::clear();
        if (!c.dead) {
            // A living fighter must still answer a punch; otherwise an unchanged state could just
            // mean that it had stopped taking input.
            press("Punch");
            EXPECT_EQ(state(), UNITSTATE::PUNCH) << c.name << ": the fighter still fights";
        }
    }
    engine.removeSubsystem(&keys);
}
