/*
 * Keeps the enemies in static lists and hands out tactics by their place in them. activeEnemies is
 * a snapshot of enemyList that grows stale until getActiveEnemies rebuilds it; the group-wide
 * operations do so first, while setAgressive takes it as it stands. Because order decides who
 * engages, removing an entry is followed by a fresh assignment.
 */
#include "actors/EnemyManager.h"

#include <algorithm>

#include "actors/EnemyAI.h"
#include "actors/AttackerLimit.h"
#include "scene/Engine.h"

namespace bb {

namespace {
// Gives null both for an empty entry and for an object without an EnemyAI, so callers skip either
// with one test.
EnemyAI* aiOf(const Ref<GameObject>& entry) { return entry ? entry->getComponent<EnemyAI>() : nullptr; }
}  // namespace

void EnemyManager::getActiveEnemies() {
    activeEnemies.clear();
    for (const Ref<GameObject>& e : enemyList)
        if (e && e->activeInHierarchy()) activeEnemies.push_back(e);
}

int EnemyManager::MaxEnemyAttacking() {
    Engine* engine = Engine::current();
    auto* waves = engine ? engine->scene().findObjectOfType<AttackerLimit>() : nullptr;
    if (waves) return waves->maxAttackers();
    return 3;
}

void EnemyManager::SetEnemyTactics() {
    getActiveEnemies();
    // Places are counted by entry: with a limit of 3, indexes 0 to 2 engage, and an entry without
    // an EnemyAI still uses up its place.
    for (std::size_t i = 0; i < activeEnemies.size(); ++i)
        if (EnemyAI* ai = aiOf(activeEnemies[i]))
            ai->SetEnemyTactic(static_cast<int>(i) < MaxEnemyAttacking() ? ENEMYTACTIC::ENGAGE
                                                                         : ENEMYTACTIC::KEEPMEDIUMDISTANCE);
}

void EnemyManager::RemoveEnemyFromList(GameObject* enemy) {
    // At most one entry is erased; an enemy that is not listed changes nothing here, yet the
    // tactics are reassigned.
    auto it = std::find_if(enemyList.begin(), enemyList.end(), [enemy](const Ref<GameObject>& e) { return e == enemy; });
    if (it != enemyList.end()) enemyList.erase(it);
    SetEnemyTactics();
}

void EnemyManager::setAgressive(GameObject* enemy) {
    if (enemy)
        if (auto* ai = enemy->getComponent<EnemyAI>()) ai->SetEnemyTactic(ENEMYTACTIC::ENGAGE);
    // note: the snapshot is not refreshed, and the first other entry steps back whatever its
    // tactic was, so the number of engaging enemies may change by one either way.
    for (const Ref<GameObject>& e : activeEnemies) {
        if (!e || e == enemy) continue;
        if (EnemyAI* ai = aiOf(e)) ai->SetEnemyTactic(ENEMYTACTIC::KEEPMEDIUMDISTANCE);
        break;
    }
}

void EnemyManager::ForceEnemyTactic(ENEMYTACTIC tactic) {
    getActiveEnemies();
    for (const Ref<GameObject>& e : activeEnemies)
        if (EnemyAI* ai = aiOf(e)) ai->SetEnemyTactic(tactic);
}

void EnemyManager::DisableAllEnemyAIs() {
    getActiveEnemies();
    for (const Ref<GameObject>& e : activeEnemies)
        if (EnemyAI* ai = aiOf(e)) ai->enableAI = false;
}

void EnemyManager::EnableAllEnemyAi() {
    getActiveEnemies();
    for (const Ref<GameObject>& e : activeEnemies)
        if (EnemyAI* ai = aiOf(e)) ai->enableAI = true;
}

void EnemyManager::PlayerHasDied() {
    // This must come before the clear, because it finds the enemies through enemyList.
    DisableAllEnemyAIs();
    enemyList.clear();
}

// Reaches only enemies listed at this moment, so those dropped by PlayerHasDied must have
// registered again first.
void EnemyManager::PlayerHasRevived() { EnableAllEnemyAi(); }

}  // namespace bb
