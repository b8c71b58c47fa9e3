#pragma once
// The formulas that scale units by the level number. All static; no instance is needed.
namespace bb {

class DifficultyNpc {
public:
    /// L = belt × 5 + level − 5 of the selected adventure level (−5 before any is chosen).
    static int levelNumber();
    /// 5 % of `health` per level step.
    static float HealthToIncrease(float health);
    static float DmgToIncrease(float dmg);
    static float Speedtoincrease(float speed);
    /// 7 % per level step (nothing calls it).
    static float knockdowntimetodecrese(float time);
};

}  // namespace bb
