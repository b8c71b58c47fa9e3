/*
 * Watches the unit's health and, the first time it is low enough, multiplies the speed and
 * intervals held by the unit's other components in place. The enraged flag guards this, since the
 * factors would otherwise multiply again on every frame. Components the unit lacks are skipped.
 */
#include "actors/EnemyRage.h"

#include "actors/HealthSystem.h"
#include "actors/UnitAnimator.h"
#include "data/SceneLoader.h"
#include "actors/EnemyAI.h"
#include "actors/EnemyCharge.h"
#include "actors/EnemyLunge.h"
#include "actors/EnemyThrower.h"
#include "log/Log.h"
#include "base/GlobalAudioPlayer.h"
#include "scene/GameObject.h"

namespace bb {

void EnemyRage::onFrame() {
    if (enraged) return;
    auto* health = gameObject().getComponent<HealthSystem>();
    auto* ai = gameObject().getComponent<EnemyAI>();
    // Health of 0 is excluded, so a blow that takes the unit from above the threshold straight to
    // 0 starts no rage.
    if (!health || !ai || ai->isDead || health->MaxHp <= 0 || health->CurrentHp <= 0) return;
    if (health->CurrentHp <= health->MaxHp * healthFraction) Enrage();
}

void EnemyRage::Enrage() {
    if (enraged) return;
    enraged = true;
    GameObject& unit = gameObject();
    if (auto* ai = unit.getComponent<EnemyAI>()) {
        ai->walkSpeed *= speedFactor;
        ai->attackInterval *= tempoFactor;
        // The numbers change in any state, but the animation is triggered only from idle or
        // walking, so it does not cut into another action.
        if (ai->animator && !rageTrigger.empty() && (ai->enemyState == UNITSTATE::IDLE || ai->enemyState == UNITSTATE::WALK))
            ai->animator->SetAnimatorTrigger(rageTrigger);
    }
    // canCharge compares with cooldown at each call, so a wait already running shortens too: 4 s
    // becomes 2.4 s at a factor of 0.6.
    if (auto* c = unit.getComponent<EnemyCharge>()) c->cooldown *= tempoFactor;
    if (auto* l = unit.getComponent<EnemyLunge>()) l->cooldown *= tempoFactor;
    if (auto* t = unit.getComponent<EnemyThrower>()) t->throwInterval *= tempoFactor;
    if (!rageSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(rageSFX, transform().position());
    log::info(unit.name, " is enraged");
}

void EnemyRage::reflect(Reflector& r) {
    r.field("healthFraction", healthFraction);
    r.field("speedFactor", speedFactor);
    r.field("tempoFactor", tempoFactor);
    r.field("rageSFX", rageSFX);
    r.field("rageTrigger", rageTrigger);
}

BB_COMPONENT(EnemyRage, "EnemyRage");

}  // namespace bb
