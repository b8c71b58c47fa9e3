/*
 * Answers the unit's death by starting a sequence that creates the item and throws it upwards one
 * physics step later. Without an item set, nothing is started.
 */
#include "actors/SpawnItemOnDestroy.h"

#include "scene/GameObject.h"
#include "physics/Rigidbody.h"
#include "data/SceneLoader.h"

namespace bb {

void SpawnItemOnDestroy::Death() {
    if (itemToSpawn) startSequence("spawnItem", spawnItem());
}

Sequence SpawnItemOnDestroy::spawnItem() {
    Ref<GameObject> copy = instantiate(itemToSpawn, transform().position() + SpawnOffset, glm::quat(1, 0, 0, 0));
    co_await nextPhysicsStep();
    // Tested after the wait, because the copy can be gone by then; this also covers a failed
    // instantiate.
    if (!copy) co_return;
    if (auto* rb = copy->getComponent<Rigidbody>()) rb->setVelocity({0, spawnUpForce, 0});
}

void SpawnItemOnDestroy::reflect(Reflector& r) {
    r.field("itemToSpawn", itemToSpawn);
    r.field("SpawnOffset", SpawnOffset);
    r.field("spawnUpForce", spawnUpForce);
}

void SpawnItemOnDestroy::describe(TypeBuilder<SpawnItemOnDestroy>& b) {
    b.op("Death", &SpawnItemOnDestroy::Death);
}

BB_COMPONENT(SpawnItemOnDestroy, "SpawnItemOnDestroy");

}  // namespace bb
