/*
 * Two separate draws decide a drop: the first whether anything falls, the second which entry, so
 * an item listed twice is twice as likely.
 */
#include "enemies/spawnitemsinenemy.h"

#include "enemies/ItemDrop.h"
#include "scene/GameObject.h"
#include "scene/Random.h"

namespace bb {

void spawnitemsinenemy::instantiateitems() {
    if (Spawnitems.empty()) return;
    // r in [0, 100): a chance of 100 always drops, 0 never.
    const int r = Random::range(0, 100);
    // With spawnChance 30, r from 0 to 29 passes and 30 fails: 30 of the 100 values.
    if (!(spawnChance > static_cast<float>(r))) return;
    const Prefab& item = Spawnitems[static_cast<std::size_t>(Random::range(0, static_cast<int>(Spawnitems.size())))];
    dropItem(item, transform().position());
}

void spawnitemsinenemy::reflect(Reflector& r) {
    r.field("Spawnitems", Spawnitems);
    r.field("spawnChance", spawnChance);
}

void spawnitemsinenemy::describe(TypeBuilder<spawnitemsinenemy>& b) {
    b.op("instantiateitems", &spawnitemsinenemy::instantiateitems);
}

BB_COMPONENT(spawnitemsinenemy);

}  // namespace bb
