/*
 * Configures the shared level list with mode 2's unlock key and level pick.
 */
#include "menus/DestructionMode.h"

#include "base/Picks.h"

namespace bb {

DestructionMode::DestructionMode() : ModeLevelList({2, "Destruction", &PrefKeys::Deslvlunlock, &Picks::destructionLevel}) {}

BB_COMPONENT(DestructionMode, "DestructionMode");

}  // namespace bb
