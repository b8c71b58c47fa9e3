#pragma once
// A straight-flying projectile. (Stand-in with the settings its spawner writes.)
#include "core/DamageObject.h"
#include "core/Direction.h"
#include "platform/Component.h"

namespace bb {

class Projectile : public Component {
public:
    float speed = 10;
    DIRECTION direction = DIRECTION::Right;  ///< set by the spawner
    bool destroyOnHit = false;
    DamageObjectRef damage;  ///< set by the spawner

    void SetDamage(DamageObjectRef d) { damage = std::move(d); }
    void reflect(Reflector& r) override;
};

/// Marks where a unit's projectiles appear.
class ProjectileSpawnPos : public Component {};

}  // namespace bb
