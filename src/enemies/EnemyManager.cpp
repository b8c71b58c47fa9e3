#include "enemies/EnemyManager.h"

namespace bb {

void EnemyManager::getActiveEnemies() {
    activeEnemies.clear();
    for (const Ref<GameObject>& e : enemyList)
        if (e && e->activeInHierarchy()) activeEnemies.push_back(e);
}

void EnemyManager::PlayerHasDied() {
    // Stand-in: the decision loops are switched off by the enemy behaviour.
    enemyList.clear();
}

}  // namespace bb
