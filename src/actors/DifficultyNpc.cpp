/*
 * Works out how much a unit's value changes at the level being played; callers get the change
 * alone and apply it themselves.
 */
#include "actors/DifficultyNpc.h"

#include "base/FightTunables.h"
#include "base/Picks.h"

namespace bb {

namespace {
const FightTunables::Difficulty& perLevel() { return FightTunables::current().difficulty; }

float grow(float value, float percentPerLevel) {
    // At level number 3, a value of 200 with 5 per cent per level gives 200 / 100 × 5 × 3 = 30.
    return value / 100.0f * percentPerLevel * static_cast<float>(DifficultyNpc::levelNumber());
}
}  // namespace

int DifficultyNpc::levelNumber() {
    const int perBelt = FightTunables::current().levelsPerBelt;
    return Picks::belt * perBelt + Picks::level - perBelt;
}

float DifficultyNpc::HealthToIncrease(float health) { return grow(health, perLevel().health); }

float DifficultyNpc::DmgToIncrease(float dmg) { return grow(dmg, perLevel().damage); }

float DifficultyNpc::speedToIncrease(float speed) { return grow(speed, perLevel().speed); }

float DifficultyNpc::knockdownTimeToDecrease(float time) { return grow(time, perLevel().knockdown); }

BB_COMPONENT(DifficultyNpc, "DifficultyNpc");

}  // namespace bb
