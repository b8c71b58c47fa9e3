#pragma once
// The formulas that scale units by the adventure level being played. All static: no instance
// is needed (the component type exists so scene data may carry it).
#include "scene/Component.h"

namespace bb {

class DifficultyNpc : public Component {
public:
    /// L = belt × 5 + level − 5 from the menu's selection: 1 for belt 1 level 1, 15 for belt 3
    /// level 5; −5 before any adventure level has been chosen in the run.
    static int levelNumber();
    /// health / 100 × 5 × L: what a unit adds to its maximum hit points at start.
    static float HealthToIncrease(float health);
    /// dmg / 100 × 5 × L.
    static float DmgToIncrease(float dmg);
    /// speed / 100 × 5 × L.
    static float Speedtoincrease(float speed);
    /// time / 100 × 7 × L (7, not 5).
    static float knockdowntimetodecrese(float time);
};

}  // namespace bb
