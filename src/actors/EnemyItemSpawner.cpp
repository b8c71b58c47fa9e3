/*
 * Rolls once against spawnChance and, on success, drops one randomly drawn item at the object's
 * own position.
 */
#include "actors/EnemyItemSpawner.h"

#include "actors/ItemDrop.h"
#include "scene/GameObject.h"
#include "scene/Random.h"

namespace bb {

void EnemyItemSpawner::instantiateItems() {
    if (Spawnitems.empty()) return;
    // r in [0, 100): a chance of 100 always drops, 0 never.
    const int r = Random::range(0, 100);
    // With spawnChance 30 the rolls 0 to 29 pass, 30 in 100; a fraction such as 0.5 still passes
    // on roll 0.
    if (!(spawnChance > static_cast<float>(r))) return;
    // The list is not empty here, so the index is valid. A template listed twice is drawn twice as
    // often.
    const Prefab& item = Spawnitems[static_cast<std::size_t>(Random::range(0, static_cast<int>(Spawnitems.size())))];
    dropItem(item, transform().position());
}

void EnemyItemSpawner::reflect(Reflector& r) {
    r.field("Spawnitems", Spawnitems);
    r.field("spawnChance", spawnChance);
}

void EnemyItemSpawner::describe(TypeBuilder<EnemyItemSpawner>& b) {
    b.op("instantiateitems", &EnemyItemSpawner::instantiateItems);
}

BB_COMPONENT(EnemyItemSpawner, "spawnitemsinenemy");

}  // namespace bb
