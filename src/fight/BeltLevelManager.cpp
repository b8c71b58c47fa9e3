/*
 * When begun, passes its level list, the picked level and its object's name to GameManager's
 * shared level start.
 */
#include "fight/BeltLevelManager.h"

#include "fight/GameManager.h"
#include "base/Picks.h"

namespace bb {

void BeltLevelManager::onBegin() {
    GameManager::startChosenLevel(Levels, Picks::level, gameObject().name);
}

void BeltLevelManager::reflect(Reflector& r) { r.field("Levels", Levels); }

BB_COMPONENT(BeltLevelManager, "Beltlevelmanager");

}  // namespace bb
