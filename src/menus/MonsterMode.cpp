/*
 * Sets up the shared level list as mode 3, titled "Monster".
 */
#include "menus/MonsterMode.h"

#include "base/Picks.h"

namespace bb {

MonsterMode::MonsterMode() : ModeLevelList({3, "Monster", &PrefKeys::Monlvlunlock, &Picks::monsterLevel}) {}

BB_COMPONENT(MonsterMode, "MonsterMode");

}  // namespace bb
