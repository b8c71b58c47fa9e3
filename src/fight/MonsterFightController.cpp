/*
 * Hands its level list, the picked monster level and the mode name to the fight manager as it
 * begins.
 */
#include "fight/MonsterFightController.h"

#include "fight/GameManager.h"
#include "base/Picks.h"

namespace bb {

void MonsterFightController::onBegin() { GameManager::startChosenLevel(Levels, Picks::monsterLevel, "Monster"); }

void MonsterFightController::reflect(Reflector& r) { r.field("Levels", Levels); }

BB_COMPONENT(MonsterFightController, "monstermodeingame");

}  // namespace bb
