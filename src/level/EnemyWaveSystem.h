#pragma once
// The one wave system of a level. It keeps every wave's units switched off until their wave
// starts, starts the first wave at once and each later wave when the player walks into the
// area of the wave just cleared, counts every destroyed unit (EnemyActions::OnUnitDestroy)
// and decides when the level's objective is met. It tells the fight manager how many units the
// progress bar counts, where the fighter starts, what the objective text is and what the
// level pays, and switches bonus and time-limit levels into time mode.
#include "base/Carried.h"
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "level/EnemyWave.h"
#include "actors/AttackerLimit.h"
#include "scene/Component.h"
#include "scene/Event.h"
#include "scene/GameObject.h"
#include "scene/Ref.h"
#include "scene/Sequence.h"

namespace bb {

class EnemyWaveSystem : public AttackerLimit {
public:
    int maxAttackers() const override { return MaxAttackers; }
    /// The level's wave system, published on creation; keeps the last one published.
    static inline SceneInstance<EnemyWaveSystem> instance{"EnemyWaveSystem.instance"};

    int MaxAttackers = 3;                   ///< enemies engaging the player at once
    std::vector<EnemyWave> EnemyWaves;      ///< in order of play
    int currentWave = 0;                    ///< the wave under way; the wave count once all are cleared
    bool activateSlowMotionOnLastHit = false;
    float effectDuration = 1.5f;            ///< real seconds of that slow motion
    bool loadNewLevel = false;              ///< nothing reads it
    std::string levelName;                  ///< nothing reads it
    bool Girlmission = false;               ///< rescue: won when cleared and the girl is free
    bool hascars = false;                   ///< nothing reads it
    bool Girlisfree = false;                ///< set when the fighter touches the girl
    bool obj0 = false;                      ///< all waves cleared
    bool obj1 = false;                      ///< a bonus level's time ran out
    bool timefinish = false;                ///< a time-limit level's time ran out
    bool isBonusLevel = false;              ///< timed, coin counter shown; won when the time runs out
    bool isTimeLimitLevel = false;          ///< lost when the time runs out
    std::string levelObjectivetext;         ///< shown before the fight
    Ref<GameObject> PlayerPosition;         ///< start marker: the fighter's position and rotation
    float Leveltime = 0;                    ///< seconds on the countdown of a timed level
    int Levelprice = 0;                     ///< the level's prize in coins
    int totalEnemies = 0;                   ///< units of all waves, computed at start
    /// The box a unit of a wave must stay in (world metres); the level loader sets it around
    /// the street. A unit found outside is removed and counted as destroyed, so a unit lost
    /// to the physics can never hold its wave open.
    glm::vec3 worldBoundsMin{-1000.0f, -20.0f, -100.0f};
    glm::vec3 worldBoundsMax{1000.0f, 200.0f, 100.0f};

    /// Publishes the instance and hides every wave's units.
    void onCreate() override;
    /// Follows destroyed units and stops time: the level waits for the player to start it.
    void onActivate() override;
    void onDeactivate() override;
    /// Level set-up: unit totals, time mode, the first wave.
    void onBegin() override;
    /// The objective check, every frame.
    void onLateFrame() override;
    void onDestroy() override;

    void DisableAllEnemies();
    void StartNewWave();
    void UpdateAreaColliders();
    /// Every wave's list is empty (true for no waves at all).
    bool allWavesCompleted() const;
    void SetEnemyTactics();
    void onUnitDestroy(GameObject* g);
    Sequence LevelComplete();

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<EnemyWaveSystem>& b);

private:
    /// The current wave has no unit left: move on to the next or finish the level.
    void waveCleared();
    void switchToTimeMode();
    /// Removes and counts every active unit of a wave that has left the world's bounds.
    void removeLostUnits();
    bool insideWorld(const glm::vec3& p) const;

    Event<GameObject*>::Id unitSub_ = 0;
    int startedWave_ = -1;  ///< index of the last wave whose units were switched on
};

}  // namespace bb
