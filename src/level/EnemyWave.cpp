/*
 * Works on one wave's unit list, where an entry whose object is gone tests false and so counts as
 * no unit.
 */
#include "level/EnemyWave.h"

#include <algorithm>

#include "physics/BoxCollider.h"

namespace bb {

bool EnemyWave::waveComplete() const {
    return std::none_of(EnemyList.begin(), EnemyList.end(), [](const Ref<GameObject>& e) { return bool(e); });
}

// Null is refused first, since it could match an entry whose object is gone.
bool EnemyWave::RemoveEnemyFromWave(GameObject* g) {
    if (!g) return false;
    auto it = std::find_if(EnemyList.begin(), EnemyList.end(), [g](const Ref<GameObject>& e) { return e.get() == g; });
    if (it == EnemyList.end()) return false;
    EnemyList.erase(it);
    return true;
}

void EnemyWave::dropMissing() {
    std::erase_if(EnemyList, [](const Ref<GameObject>& e) { return !e; });
}

void EnemyWave::reflect(Reflector& r) {
    r.field("WaveName", WaveName);
    r.field("AreaCollider", AreaCollider);
    r.field("EnemyList", EnemyList);
}

}  // namespace bb
