/*
 * Ignores a collider not tagged Player; one that is starts the next wave.
 */
#include "level/AreaColliderTrigger.h"

#include "level/EnemyWaveSystem.h"
#include "physics/Collider.h"
#include "scene/GameObject.h"
#include "data/SceneLoader.h"

namespace bb {

void AreaColliderTrigger::onTriggerBegin(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (EnemyWaveSystem) EnemyWaveSystem->StartNewWave();
    // Runs even with no wave system set, so the first player contact removes the area.
    destroy(&gameObject());
}

void AreaColliderTrigger::reflect(Reflector& r) { r.field("EnemyWaveSystem", EnemyWaveSystem); }

BB_COMPONENT(AreaColliderTrigger, "AreaColliderTrigger");

}  // namespace bb
