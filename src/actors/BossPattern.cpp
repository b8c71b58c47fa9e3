/*
 * Drives the boss from his frame callback, which first checks whether the second phase is due and
 * then whether a charge may start. The charge is a named sequence that takes over the EnemyAI's
 * state and velocity, tests for a hit after physics steps, and hands control back through Ready.
 * Both parts work on the EnemyAI found in onBegin and share chargeCooldown, which the second phase
 * shortens.
 */
#include "actors/BossPattern.h"

#include <cmath>

#include "actors/AttackHitBox.h"
#include "actors/CamShake.h"
#include "base/FightEvents.h"
#include "actors/HealthSystem.h"
#include "base/Damageable.h"
#include "actors/UnitAnimator.h"
#include "actors/EnemyAI.h"
#include "base/GlobalAudioPlayer.h"
#include "animation/Animator.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace bb {

void BossPattern::onBegin() {
    ai_ = gameObject().getComponent<EnemyAI>();
    // Without an EnemyAI the error is logged here once, and onFrame then returns at its first
    // check.
    if (!ai_) log::error("No enemy AI found on the boss ", gameObject().name);
    // The first charge waits a cooldown too: the fight opens face to face.
    lastCharge_ = Time::time();
}

void BossPattern::onFrame() {
    EnemyAI* ai = ai_.get();
    if (!ai || ai->isDead || !ai->enableAI) return;
    // This check comes before the charge's early returns, so the second phase can begin in the
    // middle of a dash. The phaseTwo flag keeps the multipliers from being applied again on the
    // next frame.
    if (!phaseTwo)
        if (auto* health = gameObject().getComponent<HealthSystem>())
            if (health->MaxHp > 0 && health->CurrentHp > 0 && health->CurrentHp / health->MaxHp < phaseTwoHealth)
                enterPhaseTwo();

    if (isSequenceRunning("Charge") || !ai->targetSpotted || !ai->target) return;
    // A charge starts only from standing or walking, so it never cuts into another state.
    if (ai->enemyState != UNITSTATE::IDLE && ai->enemyState != UNITSTATE::WALK) return;
    if (Time::time() - lastCharge_ < chargeCooldown) return;
    const glm::vec3 to = ai->target->transform().position() - transform().position();
    const float dx = std::fabs(to.x);
    // With the defaults, a fighter 5 m along the street and 1 m deep is charged; at 2 m or 9 m
    // along, or 1.5 m deep, he is not.
    if (dx < chargeMinDistance || dx > chargeMaxDistance || std::fabs(to.z) > chargeDepth) return;
    startSequence("Charge", charge());
}

Sequence BossPattern::charge() {
    // A local reference that can be tested again after the wait, since the AI may be gone by then.
    Ref<EnemyAI> ai = ai_;
    // The cooldown counts from the start of the dash: with 6 s and a full 0.8 s dash, 5.2 s remain
    // when it ends.
    lastCharge_ = Time::time();
    ai->enemyState = UNITSTATE::ATTACK;
    ai->LookAtTarget(ai->target.get());
    ai->TurnToDir(ai->currentDirection);
    ai->lastAttackTime = static_cast<float>(Time::time());
    ai->lastAttack = nullptr;  // the dash checks its own blow; the clip's strike frame finds nothing
    // The direction is fixed here, so he does not turn after a fighter who slips past him.
    const float d = sign(ai->currentDirection);
    if (chargeAttack) {
        // Receivers read inflictor to tell which side the blow came from, so it must be set before
        // Hit.
        chargeAttack->inflictor = &gameObject();
        FightEvents::attackStarted(&gameObject(), chargeAttack->animTrigger);
        if (ai->animator) {
            if (Animator* a = ai->animator->animator.get()) a->resetTrigger("Idle");
            ai->animator->SetAnimatorTrigger(chargeAttack->animTrigger);
        }
    }
    GlobalAudioPlayer::PlaySFXAtPosition("WhooshHeavy", transform().position());
    bool landed = false;
    // A blow that interrupts him (a hit, a knock-down) ends the dash: his state is no longer ATTACK.
    for (float t = 0; t < chargeTime && ai && ai->enemyState == UNITSTATE::ATTACK && !landed;
         t += Time::fixedDeltaTime()) {
        // The vertical speed is carried over so that the dash does not cancel a fall; depth speed
        // is zero, which keeps the path straight along x.
        const float vy = ai->rb ? ai->rb->velocity().y : 0.0f;
        ai->SetVelocity({d * chargeSpeed, vy, 0.0f});
        co_await nextPhysicsStep();
        if (!ai || !chargeAttack) co_return;
        const auto box = AttackHitBox::of(transform().position(), d, *chargeAttack, ai->hitZRange);
        for (Collider* c : box.overlaps(ai->HitLayerMask)) {
            GameObject& other = c->gameObject();
            // His own colliders can be in the mask too, so he must not strike himself.
            if (&other == &gameObject() || other.destroyed()) continue;
            if (auto* receiver = other.getComponent<Damageable>()) {
                receiver->Hit(chargeAttack);
                landed = true;
                break;
            }
        }
    }
    // Ready is called only when the dash ran out or landed; after an interruption the state set by
    // the blow is left alone.
    if (ai && ai->enemyState == UNITSTATE::ATTACK) ai->Ready();
}

void BossPattern::enterPhaseTwo() {
    phaseTwo = true;
    EnemyAI* ai = ai_.get();
    ai->attackInterval *= phaseTwoAttackRate;
    // With the defaults the cooldown drops from 6 s to 3.6 s, and it applies at once to the wait
    // already running.
    chargeCooldown *= phaseTwoAttackRate;
    ai->walkSpeed *= phaseTwoSpeed;
    // Capped at 100 per cent: 95 plus 15 gives 100.
    ai->defendChance = std::fmin(100.0f, ai->defendChance + phaseTwoDefend);
    log::info(gameObject().name, " is enraged: his second phase begins");
    GlobalAudioPlayer::PlaySFXAtPosition("EnemyDeath", transform().position());
    if (auto* shake = CamShake::onMainCamera()) shake->Shake(0.4f);
}

void BossPattern::reflect(Reflector& r) {
    r.field("chargeAttack", chargeAttack);
    r.field("chargeMinDistance", chargeMinDistance);
    r.field("chargeMaxDistance", chargeMaxDistance);
    r.field("chargeDepth", chargeDepth);
    r.field("chargeSpeed", chargeSpeed);
    r.field("chargeTime", chargeTime);
    r.field("chargeCooldown", chargeCooldown);
    r.field("phaseTwoHealth", phaseTwoHealth);
    r.field("phaseTwoAttackRate", phaseTwoAttackRate);
    r.field("phaseTwoSpeed", phaseTwoSpeed);
    r.field("phaseTwoDefend", phaseTwoDefend);
}

BB_COMPONENT(BossPattern, "BossPattern");

}  // namespace bb
