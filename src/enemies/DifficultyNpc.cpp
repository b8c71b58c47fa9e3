/*
 * Turns the belt and level chosen in the menus into one level number and scales unit stats by it.
 * Each formula returns the change, not the new total: belt 2 level 3 gives 8, so 100 health gives
 * 40.
 */
#include "enemies/DifficultyNpc.h"

#include "menus/Beltselection.h"
#include "menus/levelselection.h"

namespace bb {

int DifficultyNpc::levelNumber() { return Beltselection::beltNum * 5 + levelselection::levelNumber - 5; }

float DifficultyNpc::HealthToIncrease(float health) {
    return health / 100.0f * 5.0f * static_cast<float>(levelNumber());
}

float DifficultyNpc::DmgToIncrease(float dmg) {
    return dmg / 100.0f * 5.0f * static_cast<float>(levelNumber());
}

float DifficultyNpc::Speedtoincrease(float speed) {
    return speed / 100.0f * 5.0f * static_cast<float>(levelNumber());
}

float DifficultyNpc::knockdowntimetodecrese(float time) {
    return time / 100.0f * 7.0f * static_cast<float>(levelNumber());
}

BB_COMPONENT(DifficultyNpc);

}  // namespace bb
