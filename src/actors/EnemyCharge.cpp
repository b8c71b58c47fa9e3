/*
 * Asks each frame whether the unit may charge and, if so, runs the whole move as one sequence
 * spread over waits and physics steps. The sequence claims the unit by putting its EnemyAI into
 * ATTACK, which also makes canCharge fail while it runs. After each wait it checks that the claim
 * still holds, and quits without touching the unit if something else has changed the state. A
 * charge that runs to its end gives the unit back through Ready.
 */
#include "actors/EnemyCharge.h"

#include <cmath>

#include "actors/CamShake.h"
#include "base/Damageable.h"
#include "actors/UnitAnimator.h"
#include "data/SceneLoader.h"
#include "actors/EnemyAI.h"
#include "base/GlobalAudioPlayer.h"
#include "physics/Rigidbody.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace bb {

EnemyAI* EnemyCharge::ai() const { return gameObject().getComponent<EnemyAI>(); }

void EnemyCharge::onBegin() { lastChargeTime = static_cast<float>(Time::time()); }

bool EnemyCharge::canCharge() const {
    const EnemyAI* u = ai();
    if (!u || !u->enableAI || u->isDead || !u->targetSpotted || !u->target || !charge) return false;
    if (u->enemyState != UNITSTATE::IDLE && u->enemyState != UNITSTATE::WALK) return false;
    if (static_cast<float>(Time::time()) - lastChargeTime < cooldown) return false;
    const glm::vec3 d = u->target->transform().position() - u->transform().position();
    const float dx = std::abs(d.x);
    // A retreatSpeed above 0 lifts the lower bound, since Charge can then make room itself: with
    // minDistance 3 a fighter 1 m off is refused at retreatSpeed 0 and accepted at 5.
    return (dx >= minDistance || retreatSpeed > 0) && dx <= maxDistance && std::abs(d.z) < u->hitZRange / 2;
}

void EnemyCharge::onFrame() {
    if (canCharge()) startSequence("Charge", Charge());
}

Sequence EnemyCharge::Charge() {
    EnemyAI* u = ai();
    lastChargeTime = static_cast<float>(Time::time());
    auto still = [u] { return !u->isDead && u->enemyState == UNITSTATE::ATTACK; };
    // Passing the body's own vertical speed back keeps a push along x from cancelling a fall.
    auto fall = [u] { return u->rb ? u->rb->velocity().y : 0.0f; };
    u->enemyState = UNITSTATE::ATTACK;
    u->Move(glm::vec3(0.0f), 0);
    u->LookAtTarget(u->target.get());
    u->TurnToDir(u->currentDirection);
    if (u->animator) {
        if (!windUpTrigger.empty()) u->animator->SetAnimatorTrigger(windUpTrigger);
        u->animator->SetAnimatorFloat("MovementSpeed", 0);
    }
    if (!windUpSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(windUpSFX, transform().position());

    // Too close for a run: leap back out first.
    const float away = u->target->transform().position().x >= transform().position().x ? -1.0f : 1.0f;
    // The distance is measured afresh here. One pass lasts one physics step, so 0.5 s at a step of
    // 0.02 s makes about 25 passes.
    if (std::abs(u->target->transform().position().x - transform().position().x) < minDistance)
        for (float t = 0; t < retreatTime && still(); t += Time::fixedDeltaTime()) {
            u->SetVelocity({away * retreatSpeed, fall(), 0});
            co_await nextPhysicsStep();
        }
    if (!still()) co_return;
    u->SetVelocity({0, fall(), 0});

    co_await seconds(windUpTime);
    // The target may have gone during the wait, and its position is read next.
    if (!still() || !u->target) co_return;

    // The line is fixed when the run starts: the run goes where the fighter stood.
    const float dir = u->target->transform().position().x >= transform().position().x ? 1.0f : -1.0f;
    if (u->animator) {
        u->animator->SetAnimatorTrigger("Idle");
        // The animator gets the square of the speed: 8 m/s is passed as 64.
        u->animator->SetAnimatorFloat("MovementSpeed", chargeSpeed * chargeSpeed);
    }
    charge->inflictor = &u->gameObject();
    u->lastAttack = nullptr;  // the shoulder lands below, once; the clip's hit frame finds no record
    u->lastAttackTime = static_cast<float>(Time::time());
    bool landed = false;
    for (float t = 0; t < maxChargeTime && still() && u->target; t += Time::fixedDeltaTime()) {
        const glm::vec3 d = u->target->transform().position() - transform().position();
        // The product is the distance still ahead, negative once the fighter is behind. Running
        // left (dir -1) with the fighter 1.5 m to the right gives -1.5, past a contactDistance of
        // 1, so the run ends as a miss.
        if (d.x * dir < -contactDistance) break;  // ran past
        // Being near in x but out of line in depth does not stop the run, so a fighter who steps
        // back into its path can still be hit.
        if (std::abs(d.x) <= contactDistance && std::abs(d.z) < u->hitZRange / 2) {
            if (auto* receiver = u->target->getComponent<Damageable>()) receiver->Hit(charge);
            if (auto* shake = CamShake::onMainCamera()) shake->Shake(impactShake);
            landed = true;
            break;
        }
        u->SetVelocity({dir * chargeSpeed, fall(), 0});
        co_await nextPhysicsStep();
    }
    if (!still()) co_return;
    u->SetVelocity({0, fall(), 0});
    if (u->animator) {
        u->animator->SetAnimatorFloat("MovementSpeed", 0);
        if (landed) u->animator->SetAnimatorTrigger(charge->animTrigger);
    }
    // The state stays ATTACK while the unit is winded, so no new charge can start before Ready.
    co_await seconds(windedTime);
    if (still()) u->Ready();
}

void EnemyCharge::reflect(Reflector& r) {
    r.field("charge", charge);
    r.field("minDistance", minDistance);
    r.field("maxDistance", maxDistance);
    r.field("retreatSpeed", retreatSpeed);
    r.field("retreatTime", retreatTime);
    r.field("windUpTime", windUpTime);
    r.field("chargeSpeed", chargeSpeed);
    r.field("maxChargeTime", maxChargeTime);
    r.field("contactDistance", contactDistance);
    r.field("impactShake", impactShake);
    r.field("windedTime", windedTime);
    r.field("cooldown", cooldown);
    r.field("windUpSFX", windUpSFX);
    r.field("windUpTrigger", windUpTrigger);
}

BB_COMPONENT(EnemyCharge, "EnemyCharge");

}  // namespace bb
