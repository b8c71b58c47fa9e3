// PlayerCombat, receiving side: the guard, taking hits, the series of hits that knocks the
// fighter down, the knock-down, and death with the hand-over to the revive flow.
#include <string>

#include "actors/HealthSystem.h"
#include "actors/PlayerCombat.h"
#include "actors/PlayerMovement.h"
#include "actors/UnitAnimator.h"
#include "actors/EnemyManager.h"
#include "base/FightHost.h"
#include "base/GlobalAudioPlayer.h"
#include "scene/GameObject.h"
#include "physics/Physics.h"
#include "scene/Random.h"
#include "physics/Rigidbody.h"
#include "data/SceneLoader.h"
#include "scene/Time.h"

namespace bb {

void PlayerCombat::Defend(bool defend) {
    // note: a dead fighter keeps the state it died in; it neither guards nor turns.
    if (isDead || !isIn(DefendStates, state())) return;
    if (animator) animator->SetAnimatorBool("Defend", defend);
    if (defend) {
        TurnToDir(currentDirection);
        // note: stopped when the guard goes up, not every frame it is held, so that the push
        // of a guarded attack is not cancelled by the next frame's stop.
        if (state() != UNITSTATE::DEFEND) SetVelocity(glm::vec3(0.0f));
        setState(UNITSTATE::DEFEND);
        if (animator) animator->SetAnimatorBool("Run", false);
    } else if (state() == UNITSTATE::DEFEND) {
        setState(UNITSTATE::IDLE);
    }
}

void PlayerCombat::Hit(DamageObjectRef d) {
    if (!d) return;
    const float t = static_cast<float>(Time::time());
    if (t < LastHitTime + hitThreshold) return;
    if (!isIn(HitableStates, state())) return;
    cancelInvokes();  // the end of an attack in progress, a pending pick-up
    shakeCamera(0.1f);
    GameObject* inflictor = d->inflictor.get();
    if (state() == UNITSTATE::DEFEND && !d->DefenceOverride && (isFacingTarget(inflictor) || blockAttacksFromBehind)) {
        Defend(*d);
        return;
    }
    if (animator) animator->SetAnimatorBool("Defend", false);
    UpdateHitCounter();
    LastHitTime = t;
    if (animator) animator->ShowHitEffect();
    if (auto* health = gameObject().getComponent<HealthSystem>()) {
        health->SubstractHealth(d->damage);
        if (health->CurrentHp == 0) return;  // the "Death" message does the rest
    }
    if (hitKnockDownCount < knockdownHitCount && IsGrounded() && !d->knockDown) hitReaction(*d);
    else knockDown(*d);
}

void PlayerCombat::Defend(const DamageObject& d) {
    if (animator) animator->ShowDefendEffect();
    playSFXAtMe(defenceHitSFX);
    const bool facing = isFacingTarget(d.inflictor.get());
    if (animator) animator->AddForce(facing ? -hitKnockBackForce : hitKnockBackForce);
}

void PlayerCombat::UpdateHitCounter() {
    const float t = static_cast<float>(Time::time());
    if (t - LastHitTime >= static_cast<float>(hitKnockDownResetTime)) hitKnockDownCount = 1;
    else ++hitKnockDownCount;
    LastHitTime = t;
}

void PlayerCombat::hitReaction(const DamageObject& d) {
    const int n = Random::range(1, 3);
    if (animator) animator->SetAnimatorTrigger("Hit" + std::to_string(n));
    SetVelocity(glm::vec3(0.0f));
    setState(UNITSTATE::HIT);
    // A fixed push, whatever hitKnockBackForce says.
    if (animator) animator->AddForce(isFacingTarget(d.inflictor.get()) ? -1.5f : 1.5f);
    playSFXAtMe(d.hitSFX);
    playSFXAtMe(hitVoiceSFX);
    scheduleReady(hitRecoveryTime);
}

void PlayerCombat::knockDown(const DamageObject& d) {
    hitKnockDownCount = 0;
    stopSequence("KnockDownSequence");
    startSequence("KnockDownSequence", KnockDownSequence(d.inflictor));
    playSFXAtMe(d.hitSFX);
    playSFXAtMe(knockdownVoiceSFX);
}

Sequence PlayerCombat::KnockDownSequence(Ref<GameObject> inflictor) {
    setState(UNITSTATE::KNOCKDOWN);
    if (animator) animator->stopAllSequences();  // a running push
    co_await nextPhysicsStep();

    const float d = inflictor && inflictor->transform().position().x > transform().position().x ? 1.0f : -1.0f;
    currentDirection = d > 0 ? DIRECTION::Left : DIRECTION::Right;
    TurnToDir(currentDirection);
    if (auto* movement = gameObject().getComponent<PlayerMovement>()) {
        movement->jumpInProgress = false;
        movement->SetDirection(currentDirection);
    }
    if (animator) animator->SetAnimatorTrigger("KnockDown_Up");
    updateVelocity = false;  // the sequence owns the body from here

    // Launch away from the inflictor and up; a fighter already in the air skips this.
    while (rb && IsGrounded()) {
        rb->setVelocity({KnockbackForce * -d, KnockdownUpForce, 0.0f});
        co_await nextPhysicsStep();
    }
    while (rb && rb->velocity().y >= 0) co_await nextPhysicsStep();
    if (animator) animator->SetAnimatorTrigger("KnockDown_Down");
    while (!IsGrounded()) co_await nextPhysicsStep();

    if (animator) {
        animator->SetAnimatorTrigger("KnockDown_End");
        animator->ShowDustEffectLand();
    }
    shakeCamera(0.3f);
    GlobalAudioPlayer::PlaySFXAtPosition(dropSFX, transform().position());
    const glm::vec3 u = rb ? rb->velocity() : glm::vec3(0.0f);
    // Slide: the horizontal speed falls linearly to 0 in half a second.
    for (float t = 0; t < 1.0f;) {
        if (rb) {
            const glm::vec3 v = rb->velocity();
            const glm::vec3 from{u.x, v.y + Physics::gravity().y * Time::fixedDeltaTime(), u.z};
            const glm::vec3 to{0.0f, v.y, 0.0f};
            rb->setVelocity(from + (to - from) * t);
        }
        t += Time::deltaTime() * 2.0f;
        co_await nextFrame();
    }
    SetVelocity(glm::vec3(0.0f));
    co_await seconds(KnockdownTimeout);

    if (animator) animator->SetAnimatorTrigger("StandUp");
    setState(UNITSTATE::STANDUP);
    co_await seconds(KnockdownStandUpTime);
    setState(UNITSTATE::IDLE);
}

void PlayerCombat::Death() {
    if (isDead) return;
    isDead = true;
    if (FightHost::current) FightHost::current->markLost();
    stopAllSequences();
    if (animator) animator->stopAllSequences();
    cancelInvokes();
    SetVelocity(glm::vec3(0.0f));
    playSFXAtMe(deathVoiceSFX);
    if (animator) animator->SetAnimatorBool("Death", true);
    EnemyManager::PlayerHasDied();
    if (GameObject* point = FightHost::current ? FightHost::current->revivePoint() : nullptr) {
        Transform& revivePoint = point->transform();
        revivePoint.setPosition(transform().position());
        revivePoint.setRotation(transform().rotation());
    }
    startSequence("restartSequence", restartSequence());
}

Sequence PlayerCombat::restartSequence() {
    co_await seconds(3);
    if (FightHost::current) FightHost::current->offerRevive();
    destroy(&gameObject());
}

}  // namespace bb
