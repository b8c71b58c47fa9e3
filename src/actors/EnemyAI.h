#pragma once
// The decision loop every enemy carries (adventure enemies, monsters, the duel opponent):
// each frame it measures the distance band to its target, notices the target within sight,
// and by its tactic walks to a kept distance, stands still or attacks at a fixed rhythm. It
// registers the unit with EnemyManager, spreads a group in depth, scales the unit by the
// level's difficulty at start, handles the unit's death and registers it again when the
// player is revived.
#include "base/Carried.h"
#include <vector>

#include "base/Damageable.h"
#include "actors/UnitState.h"
#include "actors/EnemyActions.h"
#include "base/FightHost.h"
#include "scene/Ref.h"

namespace bb {

class EnemyItemSpawner;

class EnemyAI : public EnemyActions, public Damageable {
public:
    /// The decision loop runs only while set; cleared on death and when the player dies.
    bool enableAI = false;
    /// Set whenever any enemy dies; the duel reads and clears it.
    static inline Carried<bool> isdead{"enemyDead", false};
    Ref<EnemyItemSpawner> spawnitems;  ///< optional item drop rolled on death
    std::vector<UNITSTATE> ActiveAIStates{UNITSTATE::IDLE, UNITSTATE::WALK};

    /// Follows FightHost::onRespawn.
    void onActivate() override;
    void onDeactivate() override;
    /// Registration, depth spread, per-unit variation, difficulty scaling, OnStart.
    void onBegin() override;
    /// One decision step.
    void onFrame() override;
    /// Root motion.
    void onLateFrame() override;
    /// Applies the velocity request.
    void onPhysicsTick() override;

    void Hit(DamageObjectRef d) override { EnemyActions::Hit(std::move(d)); }

    RANGE GetDistanceToTarget();
    void AI();
    void SetEnemyTactic(ENEMYTACTIC tactic) { enemyTactic = tactic; }
    void SetZSpread();
    /// The message "Death" from the unit's HealthSystem.
    void Death();
    void onrevive();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<EnemyAI>& b);

private:
    /// Joins EnemyManager's list; the depth spread follows 0.1 s later.
    void registerWithManager();
    FightHost::RespawnEvent::Id reviveSub_ = 0;
};

}  // namespace bb
