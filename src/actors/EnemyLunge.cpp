/*
 * Checks each frame whether a dash may begin and plays it as one sequence: turn, dash, a single
 * hit test, pause, spring back. The sequence holds the unit by keeping its EnemyAI in ATTACK, and
 * gives up as soon as a check after a wait finds another state. The hit test is EnemyAI's own,
 * with the attack lent to it through lastAttack.
 */
#include "actors/EnemyLunge.h"

#include <cmath>

#include "actors/PlayerMovement.h"
#include "actors/UnitAnimator.h"
#include "data/SceneLoader.h"
#include "actors/EnemyAI.h"
#include "base/GlobalAudioPlayer.h"
#include "physics/Rigidbody.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace bb {

EnemyAI* EnemyLunge::ai() const { return gameObject().getComponent<EnemyAI>(); }

void EnemyLunge::onBegin() { lastLungeTime = static_cast<float>(Time::time()); }

bool EnemyLunge::canLunge() const {
    const EnemyAI* u = ai();
    if (!u || !u->enableAI || u->isDead || !u->targetSpotted || !u->target || !lunge) return false;
    if (u->enemyState != UNITSTATE::IDLE && u->enemyState != UNITSTATE::WALK) return false;
    if (static_cast<float>(Time::time()) - lastLungeTime < cooldown) return false;
    // No dash starts at a fighter in mid-jump; a target without PlayerMovement passes this test.
    if (auto* movement = u->target->getComponent<PlayerMovement>(); movement && movement->jumpInProgress) return false;
    const glm::vec3 d = u->target->transform().position() - u->transform().position();
    const float dx = std::abs(d.x);
    return dx >= minDistance && dx <= maxDistance && std::abs(d.z) < u->hitZRange / 2;
}

void EnemyLunge::onFrame() {
    if (canLunge()) startSequence("Lunge", Lunge());
}

Sequence EnemyLunge::Lunge() {
    EnemyAI* u = ai();
    lastLungeTime = static_cast<float>(Time::time());
    u->enemyState = UNITSTATE::ATTACK;
    u->LookAtTarget(u->target.get());
    u->TurnToDir(u->currentDirection);
    if (u->animator) u->animator->SetAnimatorTrigger(lunge->animTrigger);
    if (!lungeSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(lungeSFX, transform().position());
    lunge->inflictor = &u->gameObject();
    // The cut is tested once, at the end of the dash; the clip's own hit frame finds no record.
    u->lastAttack = nullptr;
    u->lastAttackTime = lastLungeTime;

    // The side is fixed once and serves both moves. With the unit at x 2 and the fighter at 5, dir
    // is 1: it dashes at +9 and springs back at -4, even if the fighter has crossed over
    // meanwhile.
    const float dir = u->target->transform().position().x >= transform().position().x ? 1.0f : -1.0f;
    auto still = [u] { return !u->isDead && u->enemyState == UNITSTATE::ATTACK; };
    auto fall = [u] { return u->rb ? u->rb->velocity().y : 0.0f; };

    // The dash can run out of time before it arrives: 0.35 s at 9 m/s covers a little over 3 m, so
    // a fighter standing 4.5 m off is still more than 1 m away. The cut is tested all the same.
    for (float t = 0; t < lungeTime && still(); t += Time::fixedDeltaTime()) {
        if (!u->target || std::abs(u->target->transform().position().x - transform().position().x) <= stopDistance) break;
        u->SetVelocity({dir * lungeSpeed, fall(), 0});
        co_await nextPhysicsStep();
    }
    if (!still()) co_return;
    u->SetVelocity({0, fall(), 0});
    // The record is set for this one call and cleared before the pause lets other code run.
    u->lastAttack = lunge;
    u->CheckForHit();
    u->lastAttack = nullptr;
    co_await seconds(cutPause);
    for (float t = 0; t < hopBackTime && still(); t += Time::fixedDeltaTime()) {
        u->SetVelocity({-dir * hopBackSpeed, fall(), 0});
        co_await nextPhysicsStep();
    }
    // If the state changed during the pause or the spring back, Ready is skipped and the new state
    // is left alone.
    if (still()) u->Ready();
}

void EnemyLunge::reflect(Reflector& r) {
    r.field("lunge", lunge);
    r.field("minDistance", minDistance);
    r.field("maxDistance", maxDistance);
    r.field("lungeSpeed", lungeSpeed);
    r.field("lungeTime", lungeTime);
    r.field("stopDistance", stopDistance);
    r.field("cutPause", cutPause);
    r.field("hopBackSpeed", hopBackSpeed);
    r.field("hopBackTime", hopBackTime);
    r.field("cooldown", cooldown);
    r.field("lungeSFX", lungeSFX);
}

BB_COMPONENT(EnemyLunge, "EnemyLunge");

}  // namespace bb
