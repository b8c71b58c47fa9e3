#pragma once
// The formulas that scale units by the adventure level being played, with the per cent per
// level of content/fight.json ("difficulty"). All static: no instance is needed (the
// component type exists so scene data may carry it).
#include "scene/Component.h"

namespace bb {

class DifficultyNpc : public Component {
public:
    /// L = belt × n + level − n, n the levels per belt, from the menu's selection: with 5 a
    /// belt, 1 for belt 1 level 1, 15 for belt 3 level 5; −5 before any adventure level has
    /// been chosen in the run.
    static int levelNumber();
    /// health / 100 × difficulty.health × L: what a unit adds to its maximum hit points at start.
    static float HealthToIncrease(float health);
    /// dmg / 100 × difficulty.damage × L: what an enemy adds to each attack's damage.
    static float DmgToIncrease(float dmg);
    /// speed / 100 × difficulty.speed × L: what an enemy adds to its walking speed.
    static float speedToIncrease(float speed);
    /// time / 100 × difficulty.knockdown × L: what an enemy takes off its time on the ground.
    static float knockdownTimeToDecrease(float time);
};

}  // namespace bb
