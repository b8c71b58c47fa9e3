// The two fighter templates: they load cleanly, have the fighter's composition with the
// health system before the combat (so the health upgrade stands), attack records whose
// triggers the Humanoid controller knows and whose durations end after the clip's hit frame,
// and they fight in the practice street.
#include <gtest/gtest.h>

#include "CombatArena.h"
#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "physics/CapsuleCollider.h"
#include "log/Log.h"
#include "render/RigRenderer.h"

using namespace bb;
using namespace bb::test;

namespace {

// Prefab names. The template test runs once for each entry, while the comparison test reads only
// the first two, so a further fighter would be loaded and checked but not compared.
const char* const kFighters[] = {"FighterKenta", "FighterBoris"};

// Position of the first component that is a T or derives from it, or -1 if there is none. The
// position stands for the order in which the components begin.
template <class T>
int indexOf(const GameObject& o) {
    const auto& list = o.components();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (dynamic_cast<T*>(list[i].get())) return static_cast<int>(i);
    return -1;
}

/// The clip an attack trigger starts in the controller (through its any-state transition).
const AnimationClip* clipOfTrigger(const AnimatorController& c, const std::string& trigger) {
    // An unknown name gives a negative index, which must be ruled out before it is used on the
    // parameters. A parameter of another type gives null as well.
    const int p = c.findParameter(trigger);
    if (p < 0 || c.parameters[p].type != AnimatorParamType::Trigger) return nullptr;
    // The first any-state transition with a TriggerSet condition on this parameter decides,
    // whatever its other conditions are. Its target is an index into the states, and that state's
    // clip an index into the clips. The returned pointer refers into the controller, so the caller
    // has to keep the controller alive.
    for (const AnimatorTransition& t : c.anyState)
        for (const AnimatorCondition& cond : t.conditions)
            if (cond.parameter == p && cond.op == ConditionOp::TriggerSet) return &c.clips[c.states[t.target].clip];
    return nullptr;
}

struct FighterTemplate : ::testing::TestWithParam<const char*> {
    Engine engine;
};

}  // namespace

TEST_P(FighterTemplate, LoadsWithTheFightersCompositionAndMatchingRecords) {
    // Capturing starts before the template is instantiated, so that errors logged while loading
    // are caught too.
    log::Capture cap;
    GameObject* root = instantiate(Prefab{GetParam()}, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(root, nullptr);
    engine.runFrames(2);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(cap.errors().empty()) << cap.errors().front();
    EXPECT_EQ(root->tag, "Player");
    for (int i : {indexOf<PlayerMovement>(*root), indexOf<UnitState>(*root), indexOf<Rigidbody>(*root),
                  indexOf<CapsuleCollider>(*root)})
        EXPECT_GE(i, 0);
    // Needed beside the order check below: a missing health system has index -1, which would count
    // as coming before the combat.
    EXPECT_GE(indexOf<HealthSystem>(*root), 0);
    EXPECT_LT(indexOf<HealthSystem>(*root), indexOf<PlayerCombat>(*root)) << "health begins first";
    GameObject* model = root->transform().find("Model") ? &root->transform().find("Model")->gameObject() : nullptr;
    ASSERT_NE(model, nullptr);
    auto* animator = model->getComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_NE(model->getComponent<UnitAnimator>(), nullptr);
    EXPECT_NE(model->getComponent<RigRenderer>(), nullptr);

    auto* combat = root->getComponent<PlayerCombat>();
    EXPECT_TRUE(combat->weaponBone);
    EXPECT_TRUE(combat->powerEmitter);
    EXPECT_EQ(combat->PunchCombo.size(), 3u);
    EXPECT_EQ(combat->KickCombo.size(), 3u);
    EXPECT_EQ(combat->MegaCombodata.size(), 2u);
    auto controller = findAnimatorController(animator->controller);
    ASSERT_TRUE(controller);
    // Gathers 3 punches, 3 kicks, 2 mega combo steps and 5 single attacks, so the same checks run
    // on all 13 records.
    std::vector<DamageObjectRef> records = combat->PunchCombo;
    records.insert(records.end(), combat->KickCombo.begin(), combat->KickCombo.end());
    records.insert(records.end(), combat->MegaCombodata.begin(), combat->MegaCombodata.end());
    for (auto r : {combat->JumpKickData, combat->GroundPunchData, combat->GroundKickData, combat->RunningPunch,
                   combat->RunningKick})
        records.push_back(r);
    for (const DamageObjectRef& r : records) {
        ASSERT_TRUE(r);
        SCOPED_TRACE(r->animTrigger);
        const AnimationClip* clip = clipOfTrigger(*controller, r->animTrigger);
        ASSERT_NE(clip, nullptr) << "a trigger the controller knows";
        // Stays 0 for a clip without a hit or fireball event, and then the duration only has to be
        // positive. With several such events the last one in the list counts.
        float lastHit = 0;
        for (const AnimationEvent& e : clip->events)
            if (e.name == "Check4Hit" || e.name == "FireBall") lastHit = e.time;
        // The attack's own end comes after its hit frame and no later than its clip.
        EXPECT_GT(r->duration * animator->speed, lastHit);
        // The duration is real time and the clip's times are at normal speed, hence the factor:
        // 0.3 s at an animator speed of 1.5 plays 0.45 s of the clip. The small margin absorbs
        // float rounding when the two ends coincide.
        EXPECT_LE(r->duration * animator->speed, clip->duration + 1e-4f);
        EXPECT_GT(r->CollSize, 0.0f);
        EXPECT_FALSE(r->hitSFX.empty());
    }
    EXPECT_TRUE(combat->GroundPunchData->isGroundAttack);
    EXPECT_TRUE(combat->GroundKickData->isGroundAttack);
}

INSTANTIATE_TEST_SUITE_P(Fighters, FighterTemplate, ::testing::ValuesIn(kFighters));

// Look is judged by shirt and model scale, feel by the duration of the first punch. Templates that
// share any one of these fail.
TEST(FighterTemplates, TheTwoFightersLookAndFeelDifferent) {
    Engine engine;
    GameObject* a = instantiate(Prefab{kFighters[0]}, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject* b = instantiate(Prefab{kFighters[1]}, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    auto* rigA = a->getComponentInChildren<RigRenderer>();
    auto* rigB = b->getComponentInChildren<RigRenderer>();
    EXPECT_NE(rigA->shirt, rigB->shirt);
    EXPECT_NE(rigA->transform().localScale, rigB->transform().localScale);
    EXPECT_NE(a->getComponent<PlayerCombat>()->PunchCombo[0]->duration,
              b->getComponent<PlayerCombat>()->PunchCombo[0]->duration);
}

TEST_F(CombatArena, AFighterFromItsTemplateLandsAThreeStepPunchCombo) {
    // The arena's own fighter is switched off so that the hits counted on the dummy come from the
    // template's fighter.
    fighter->setActive(false);
    GameObject* kenta = instantiate(Prefab{"FighterKenta"}, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(kenta, nullptr);
    // The fixture's pointers now name the new fighter, so the checks below read its combat.
    combat = kenta->getComponent<PlayerCombat>();
    unit = kenta->getComponent<UnitState>();
    target->transform().setPosition({-1.1f, 0, 0});  // in front: the fighter starts facing Right
    settle();
    // A push followed by a release leaves the fighter standing still and facing the target. Right
    // points towards -x here.
    InputManager::DirectionEvent({1, 0}, false);  // back to facing the target
    InputManager::DirectionEvent({0, 0}, false);
    ASSERT_EQ(combat->currentDirection, DIRECTION::Right);
    // Each step takes 0.45 s: a press, 0.2 s, a second press, 0.25 s. The check after the second
    // press shows that it neither restarts nor skips the step under way. The last step waits 0.6 s
    // instead, so that its hit can land.
    for (int step = 0; step < 3; ++step) {
        press("Punch");
        run(0.2);
        press("Punch");  // chains on at the step's end
        EXPECT_EQ(combat->attackNum, step);
        run(step == 2 ? 0.6 : 0.25);
    }
    // Six presses must give exactly three hits, one for each step, and the last one has to carry
    // the combo's third record.
    EXPECT_EQ(dummy->hits.size(), 3u);
    EXPECT_EQ(dummy->hits.back(), combat->PunchCombo[2]);
}
