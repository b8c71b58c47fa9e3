#include "enemies/ProjectileSpawnPos.h"

namespace bb {

BB_COMPONENT(ProjectileSpawnPos);

}  // namespace bb
