#pragma once
// The decision loop every enemy carries (adventure enemies, monsters, the duel opponent):
// each frame it measures the distance band to its target, notices the target within sight,
// and by its tactic walks to a kept distance, stands still or attacks at a fixed rhythm. It
// registers the unit with EnemyManager, spreads a group in depth, scales the unit by the
// level's difficulty at start, handles the unit's death and registers it again when the
// player is revived.
#include <vector>

#include "core/IDamagable.h"
#include "core/UnitState.h"
#include "enemies/EnemyActions.h"
#include "fight/GameMangaer.h"
#include "scene/Ref.h"

namespace bb {

class spawnitemsinenemy;

class EnemyAI : public EnemyActions, public IDamagable {
public:
    /// The decision loop runs only while set; cleared on death and when the player dies.
    bool enableAI = false;
    /// Set whenever any enemy dies; the duel reads and clears it.
    static inline bool isdead = false;
    Ref<spawnitemsinenemy> spawnitems;  ///< optional item drop rolled on death
    std::vector<UNITSTATE> ActiveAIStates{UNITSTATE::IDLE, UNITSTATE::WALK};

    /// Follows GameMangaer::onrespawn.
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
    GameMangaer::ondeathevent::Id reviveSub_ = 0;
};

}  // namespace bb
