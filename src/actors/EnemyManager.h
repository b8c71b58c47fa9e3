#pragma once
// The registry of the running level's enemies and the place where the group's tactics are
// decided: it limits how many enemies engage the player at once, hands the engagement to an
// enemy that has just been hit, and switches every decision loop off when the player dies and
// on again at a revive. Static: the lists live for the whole run and are not cleared by a
// scene load (entries of destroyed objects are skipped when read, yet still counted).
#include "base/Carried.h"
#include <vector>

#include "actors/EnemyActions.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"

namespace bb {

class EnemyManager {
public:
    /// Every enemy that has run its start-up or re-registered after a revive, in order.
    static inline CarriedList<Ref<GameObject>> enemyList{"enemyList"};
    /// The entries of enemyList that exist and are active, rebuilt by getActiveEnemies.
    static inline CarriedList<Ref<GameObject>> activeEnemies{"activeEnemies"};

    static void getActiveEnemies();
    /// The level wave system's MaxAttackers, or 3 without one.
    static int MaxEnemyAttacking();
    /// The first MaxEnemyAttacking active enemies engage; the others keep medium distance.
    static void SetEnemyTactics();
    /// Forgets a dead enemy and reassigns the tactics.
    static void RemoveEnemyFromList(GameObject* enemy);
    /// A hit enemy engages; the first other active enemy steps back to medium distance.
    static void setAgressive(GameObject* enemy);
    static void ForceEnemyTactic(ENEMYTACTIC tactic);
    static void DisableAllEnemyAIs();
    static void EnableAllEnemyAi();
    /// The decision loops stop and the list is emptied; the living register again at a revive.
    static void PlayerHasDied();
    static void PlayerHasRevived();
};

}  // namespace bb
