#pragma once
// The destruction mode's levels: a ModeLevelList on "Deslvlunlock" that stores the tapped level
// in Picks::destructionLevel.
#include "menus/ModeLevelList.h"

namespace bb {

class DestructionMode : public ModeLevelList {
public:
    DestructionMode();
};

}  // namespace bb
