/*
 * Turns contact with a "Beam" object into damage and ends that object's flight. The damage comes
 * from the enemy's current target, and the beam is switched off 0.1 s later whether or not
 * anything was hurt.
 */
#include "actors/FireBall.h"

#include "actors/HealthSystem.h"
#include "actors/PlayerCombat.h"
#include "actors/EnemyAI.h"
#include "log/Log.h"

namespace bb {

void FireBall::onBegin() {
    if (!IsEnemy) return;
    Enemy = gameObject().getComponent<EnemyAI>();
    health = gameObject().getComponent<HealthSystem>();
}

void FireBall::onParticleContact(GameObject& other) {
    if (other.tag != "Beam") return;
    log::info("hit");
    // A unit already at 0 takes nothing, so it cannot die a second time.
    if (IsEnemy && health && !health->isDead() && Enemy && Enemy->target) {
        const PlayerCombat* fighter = Enemy->target->getComponent<PlayerCombat>();
        // Index 1 needs two records; with fewer, the contact costs no hit points.
        if (fighter && fighter->MegaCombodata.size() > 1 && fighter->MegaCombodata[1])
            health->SubstractHealth(fighter->MegaCombodata[1]->damage);
    }
    startSequence(stopFireball(&other));
}

Sequence FireBall::stopFireball(Ref<GameObject> fireball) {
    co_await seconds(0.1f);
    if (fireball) fireball->setActive(false);
}

void FireBall::reflect(Reflector& r) { r.field("IsEnemy", IsEnemy); }

BB_COMPONENT(FireBall, "FireBall");

}  // namespace bb
