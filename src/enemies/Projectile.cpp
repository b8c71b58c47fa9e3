/*
 * Maps a projectile's settings to their data keys and registers the projectile and spawn marker
 * components.
 */
#include "enemies/Projectile.h"

namespace bb {

void Projectile::reflect(Reflector& r) {
    r.field("speed", speed);
    r.field("direction", direction);
    r.field("destroyOnHit", destroyOnHit);
    r.field("damage", damage);
}

BB_COMPONENT(Projectile);
BB_COMPONENT(ProjectileSpawnPos);

}  // namespace bb
