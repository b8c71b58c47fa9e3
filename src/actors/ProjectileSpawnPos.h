#pragma once
// An empty marker: its object's position is where a unit's projectiles appear (the unit
// animator looks for it among the children of the fighter's weapon bone).
#include "scene/Component.h"

namespace bb {

class ProjectileSpawnPos : public Component {};

}  // namespace bb
