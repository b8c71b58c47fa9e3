/*
 * Arms one falling-box cycle at a time, with the static FallingObject::boxFalling as the lock
 * between the frame hook and the sequence.
 */
#include "actors/FallingObject.h"
#include "fight/FallingHazard.h"

#include "base/ObjectPool.h"
#include "base/FightTunables.h"
#include "fight/GameManager.h"

namespace bb {

void FallingHazard::onLateFrame() {
    const GameManager* manager = gameObject().getComponent<GameManager>();
    if (!manager || !manager->useFallingItems || FallingObject::boxFalling || manager->gameCompleted ||
        manager->gameFailed)
        return;
    // Set before the sequence starts, so the next frame can't start a second one during the delay.
    FallingObject::boxFalling = true;
    startSequence("Fallobject", fallSequence());
}

Sequence FallingHazard::fallSequence() {
    co_await seconds(FightTunables::current().hazard.armDelay);
    const GameManager* manager = gameObject().getComponent<GameManager>();
    // The fight may be won during the wait; leaving here keeps the lock set, so no further cycle
    // arms.
    if (!manager || manager->gameCompleted) co_return;
    GameObject* warning = nullptr;
    if (ObjectPool::instance && manager->instantiatedPlayer)
        warning = ObjectPool::instance->spawnFromPoolAt(
            "Warning", manager->instantiatedPlayer->transform().position());
    // With no falling box to end the cycle, the next frame arms the next one.
    if (!warning) FallingObject::boxFalling = false;
}

BB_COMPONENT(FallingHazard, "FallingHazard");

}  // namespace bb
