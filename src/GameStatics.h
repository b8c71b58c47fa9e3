#pragma once
// The game's class-wide state (the belt, level and fighter picked, the countdown, the enemy
// lists, the one-per-scene instances, the shared events) back to how a fresh program starts:
// at the start of each run, and before each test.
namespace bb {

void resetGameStatics();

}  // namespace bb
