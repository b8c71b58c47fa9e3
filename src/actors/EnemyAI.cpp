/*
 * Decides once per frame what a living enemy does: onFrame measures the distance band, and AI
 * turns band and tactic into a walk, a wait or an attack from EnemyActions. Those actions leave a
 * velocity request behind, which onPhysicsTick hands to the body. The shared enemyState gates the
 * loop, since AI runs only in ActiveAIStates, and by default an attack or reaction stays outside
 * them until Ready restores IDLE. Death sets isDead, which ends the loop for good.
 */
#include "actors/EnemyAI.h"

#include <cmath>

#include "actors/UnitAnimator.h"
#include "actors/DifficultyNpc.h"
#include "actors/EnemyManager.h"
#include "actors/EnemyItemSpawner.h"
#include "base/GlobalAudioPlayer.h"
#include "physics/CapsuleCollider.h"
#include "scene/GameObject.h"
#include "log/Log.h"


namespace bb {

void EnemyAI::onActivate() {
    reviveSub_ = FightHost::onRespawn.subscribe([this] { onrevive(); });
}

void EnemyAI::onDeactivate() {
    FightHost::onRespawn.unsubscribe(reviveSub_);
    reviveSub_ = 0;
}

void EnemyAI::registerWithManager() {
    EnemyManager::enemyList.push_back(&gameObject());
    // Holds the unit's place in the list for now; SetZSpread turns it into metres 0.1 s later,
    // when units registered in the meantime count towards the group size.
    ZSpread = static_cast<float>(EnemyManager::enemyList.size()) - 1;
    invoke(&EnemyAI::SetZSpread, 0.1f);
}

void EnemyAI::onBegin() {
    registerWithManager();
    // Variation comes before the difficulty scaling, so the speed increase is worked out from the
    // varied walkSpeed.
    if (randomizeValues) SetRandomValues();

    for (DamageObjectRef& attack : AttackList)
        if (attack) attack->damage += DifficultyNpc::DmgToIncrease(attack->damage);
    walkSpeed += DifficultyNpc::speedToIncrease(walkSpeed);
    KnockdownTimeout -= DifficultyNpc::knockdownTimeToDecrease(KnockdownTimeout);

    if (!spawnitems) spawnitems = gameObject().getComponent<EnemyItemSpawner>();
    OnStart();
}

void EnemyAI::SetZSpread() {
    const float n = static_cast<float>(EnemyManager::enemyList.size());
    const float r = capsule ? capsule->radius : 0.0f;
    // Centres the group on zero: with three units, radius 0.3 and multiplier 2, places 0, 1 and 2
    // give -1.2, 0 and 1.2.
    ZSpread = zSpreadMultiplier * 2.0f * r * (ZSpread - 0.5f * (n - 1));
    if (ZSpread > attackRangeDistance) ZSpread = attackRangeDistance - 0.1f;
}

// Also refreshes distance and distanceToTarget, which WalkTo and the sight test in onFrame rely
// on. With the default distances, dx 3.5 and dz 1 give MIDRANGE, while dx 4 and dz 3 are 5 m apart
// and give FARRANGE.
RANGE EnemyAI::GetDistanceToTarget() {
    if (!target) return RANGE::FARRANGE;
    distanceToTarget = target->transform().position() - transform().position();
    distance = glm::length(distanceToTarget);
    const float dx = std::fabs(distanceToTarget.x);
    const float dz = std::fabs(distanceToTarget.z);
    if (dx <= attackRangeDistance) return dz < hitZRange / 2.0f ? RANGE::ATTACKRANGE : RANGE::CLOSERANGE;
    if (dx < midRangeDistance) return RANGE::CLOSERANGE;
    if (dx > closeRangeDistance && distance < farRangeDistance) return RANGE::MIDRANGE;
    return RANGE::FARRANGE;
}

void EnemyAI::onFrame() {
    // note: a dead unit stays in DEATH while it blinks away; nothing stands it up again.
    if (isDead) return;
    if (!target || !enableAI) {
        Ready();
        return;
    }
    range = GetDistanceToTarget();
    if (isDead) return;
    if (inList(ActiveAIStates, enemyState) && targetSpotted) AI();
    else if (glm::length(distanceToTarget) < sightDistance) targetSpotted = true;
}

void EnemyAI::onLateFrame() { OnLateUpdate(); }
void EnemyAI::onPhysicsTick() { OnFixedUpdate(); }

void EnemyAI::AI() {
    LookAtTarget(target.get());

    if (range != RANGE::ATTACKRANGE) {
        switch (enemyTactic) {
            case ENEMYTACTIC::ENGAGE: WalkTo(attackRangeDistance, 0); break;
            // With the defaults it closes in from 2 m outwards and backs off at 1 m or less.
            case ENEMYTACTIC::KEEPCLOSEDISTANCE: WalkTo(closeRangeDistance, RangeMarging); break;
            case ENEMYTACTIC::KEEPMEDIUMDISTANCE: WalkTo(midRangeDistance, RangeMarging); break;
            case ENEMYTACTIC::KEEPFARDISTANCE: WalkTo(farRangeDistance, RangeMarging); break;
            case ENEMYTACTIC::STANDSTILL: Ready(); break;
        }
        return;
    }

    if (cliffSpotted) {
        switch (enemyTactic) {
            case ENEMYTACTIC::KEEPCLOSEDISTANCE: WalkTo(closeRangeDistance, 0); break;
            case ENEMYTACTIC::KEEPMEDIUMDISTANCE: WalkTo(midRangeDistance, RangeMarging); break;
            case ENEMYTACTIC::KEEPFARDISTANCE: WalkTo(farRangeDistance, RangeMarging); break;
            case ENEMYTACTIC::STANDSTILL: Ready(); break;
            case ENEMYTACTIC::ENGAGE: break;
        }
        return;
    }

    // lastAttackTime also moves when a blow makes the unit react, so being hit delays its next
    // attack.
    if (now() - lastAttackTime > attackInterval) ATTACK();
    else Ready();
}

void EnemyAI::Death() {
    // note: the health system sends "Death" again for every hit at 0; the unit dies once.
    if (isDead) return;
    // A pending Ready or a running knock-down must not go on acting on the dead unit.
    stopAllSequences();
    cancelInvokes();
    enableAI = false;
    isDead = true;

    if (animator) animator->SetAnimatorBool("isDead", true);
    Move(glm::vec3(0.0f), 0);
    EnemyManager::RemoveEnemyFromList(&gameObject());
    gameObject().layer = 0;  // "Default": attack hit boxes no longer find it

    // Tested before enemyState becomes DEATH below: a lying unit runs the ground hit instead of
    // firing "Death".
    if (enemyState == UNITSTATE::KNOCKDOWNGROUNDED) startSequence("GroundHit", GroundHit());
    else fire("Death");

    if (spawnitems) spawnitems->instantiateItems();
    GlobalAudioPlayer::PlaySFXAtPosition("EnemyDeath", transform().position());
    if (animator) animator->StartDeathFlicker(2.0f);
    enemyState = UNITSTATE::DEATH;
    isdead = true;
    DestroyUnit();
}

void EnemyAI::onrevive() {
    // note: a unit that is already dead and only blinking away stays out of the registry.
    if (isDead) return;
    registerWithManager();
    // The random variation and difficulty scaling of onBegin are not repeated, since they change
    // the values in place.
    OnStart();
}

void EnemyAI::reflect(Reflector& r) {
    EnemyActions::reflect(r);
    r.field("enableAI", enableAI);
    r.field("spawnitems", spawnitems);
    r.field("ActiveAIStates", ActiveAIStates);
}

void EnemyAI::describe(TypeBuilder<EnemyAI>& b) {
    describeActions(b);
    b.op("Death", &EnemyAI::Death);
    b.op("SetZSpread", &EnemyAI::SetZSpread);
    b.op("onrevive", &EnemyAI::onrevive);
    b.op("AI", &EnemyAI::AI);
}

BB_COMPONENT(EnemyAI, "EnemyAI");

}  // namespace bb
