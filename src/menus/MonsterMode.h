#pragma once
// The monster mode's levels: a ModeLevelList on "Monlvlunlock" that stores the tapped level in
// Picks::monsterLevel.
#include "menus/ModeLevelList.h"

namespace bb {

class MonsterMode : public ModeLevelList {
public:
    MonsterMode();
};

}  // namespace bb
