/*
 * Tests each frame whether a throw may start and runs it as one sequence of wind-up, release and
 * follow-through. The sequence puts the EnemyAI into ATTACK, which blocks further throws, and ends
 * with Ready. A change of state during the wind-up means nothing is thrown; after the release the
 * projectile is already out and only Ready is skipped.
 */
#include "actors/EnemyThrower.h"

#include <cmath>

#include "actors/UnitAnimator.h"
#include "data/SceneLoader.h"
#include "actors/EnemyAI.h"
#include "actors/Projectile.h"
#include "base/GlobalAudioPlayer.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace bb {

EnemyAI* EnemyThrower::ai() const { return gameObject().getComponent<EnemyAI>(); }

void EnemyThrower::onBegin() { lastThrowTime = static_cast<float>(Time::time()); }

bool EnemyThrower::canThrow() const {
    const EnemyAI* u = ai();
    if (!u || !u->enableAI || u->isDead || !u->targetSpotted || !u->target || !projectile) return false;
    if (u->enemyState != UNITSTATE::IDLE && u->enemyState != UNITSTATE::WALK) return false;
    if (static_cast<float>(Time::time()) - lastThrowTime < throwInterval) return false;
    const glm::vec3 d = u->target->transform().position() - u->transform().position();
    const float dx = std::abs(d.x);
    return dx >= minDistance && dx <= maxDistance && std::abs(d.z) < u->hitZRange / 2;
}

void EnemyThrower::onFrame() {
    EnemyAI* u = ai();
    if (!u) return;
    // Set anew each frame, because EnemyManager may give the unit another tactic whenever it
    // reassigns the group.
    if (keepFar && !u->isDead) u->SetEnemyTactic(ENEMYTACTIC::KEEPFARDISTANCE);
    if (canThrow()) startSequence("Throw", Throw());
}

Sequence EnemyThrower::Throw() {
    EnemyAI* u = ai();
    lastThrowTime = static_cast<float>(Time::time());
    u->enemyState = UNITSTATE::ATTACK;
    u->Move(glm::vec3(0.0f), 0);
    u->LookAtTarget(u->target.get());
    u->TurnToDir(u->currentDirection);
    u->lastAttackTime = lastThrowTime;
    if (u->animator) u->animator->SetAnimatorTrigger(throwTrigger);
    auto still = [u] { return !u->isDead && u->enemyState == UNITSTATE::ATTACK; };

    co_await seconds(windUpTime);
    if (!still()) co_return;
    // The side comes from the unit's facing at the release, not from where the fighter is by then,
    // so crossing over during the wind-up does not by itself turn the throw.
    const float dir = static_cast<float>(u->currentDirection) >= 0 ? 1.0f : -1.0f;
    // With the unit at x 2 and dir 1 the projectile appears at x 2.5; the quaternion, w first,
    // means no rotation.
    const glm::vec3 at = transform().position() + glm::vec3(dir * 0.5f, releaseHeight, 0);
    if (GameObject* copy = instantiate(projectile, at, glm::quat(1, 0, 0, 0))) {
        if (auto* p = copy->getComponent<Projectile>()) {
            // A throw towards +x is given Left and one towards -x Right, so the names do not
            // follow the sign of the axis.
            p->direction = dir > 0 ? DIRECTION::Left : DIRECTION::Right;
            // The thrower, not the projectile, is entered as the source of the blow.
            if (p->damage) p->damage->inflictor = &u->gameObject();
        }
    }
    if (!throwSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(throwSFX, at);
    co_await seconds(followThrough);
    if (still()) u->Ready();
}

void EnemyThrower::reflect(Reflector& r) {
    r.field("projectile", projectile);
    r.field("minDistance", minDistance);
    r.field("maxDistance", maxDistance);
    r.field("throwInterval", throwInterval);
    r.field("windUpTime", windUpTime);
    r.field("followThrough", followThrough);
    r.field("releaseHeight", releaseHeight);
    r.field("throwTrigger", throwTrigger);
    r.field("throwSFX", throwSFX);
    r.field("keepFar", keepFar);
}

BB_COMPONENT(EnemyThrower, "EnemyThrower");

}  // namespace bb
