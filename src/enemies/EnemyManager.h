#pragma once
// The registry of the running level's enemies. Static: the lists live for the whole run and
// are not cleared by a scene load (entries of destroyed objects are skipped when read).
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace bb {

class EnemyManager {
public:
    /// Every registered enemy unit, in registration order.
    static inline std::vector<Ref<GameObject>> enemyList;
    /// The entries of enemyList that exist and are active, rebuilt by getActiveEnemies.
    static inline std::vector<Ref<GameObject>> activeEnemies;

    static void getActiveEnemies();
    /// The player has died: the enemies stop deciding and the list is emptied (the living
    /// ones register again at a revive).
    static void PlayerHasDied();
};

}  // namespace bb
