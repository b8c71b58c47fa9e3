/*
 * Registers the marker component by name; it adds no behaviour.
 */
#include "actors/ProjectileSpawnPos.h"

namespace bb {

BB_COMPONENT(ProjectileSpawnPos, "ProjectileSpawnPos");

}  // namespace bb
