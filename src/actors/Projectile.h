#pragma once
// A projectile flying straight along the fighting axis. Its collider becomes a trigger; every
// object with its hitTag (the fighter's throws hit "Enemy", an enemy's throws "Player") it passes through is hit with its attack record, and with
// destroyOnHit the first such hit removes it. Something else ends its flight otherwise
// (a TimeToLive on the same object).
#include <string>

#include "base/DamageObject.h"
#include "base/Direction.h"
#include "actors/ProjectileSpawnPos.h"
#include "scene/Component.h"

namespace bb {

class Projectile : public Component {
public:
    float speed = 10;  ///< m/s
    DIRECTION direction = DIRECTION::Right;  ///< set by the spawner to the thrower's facing
    bool destroyOnHit = false;
    std::string hitTag = "Enemy";  ///< the tag of what it hits
    Prefab EffectOnSpawn;  ///< optional effect spawned where the projectile appears
    /// The attack delivered; the spawner puts the weapon's record here, otherwise the
    /// projectile's own record from its template stands.
    DamageObjectRef damage = std::make_shared<DamageObject>();

    /// Sets off: velocity, trigger collider, turn and spawn effect.
    void onBegin() override;
    void onTriggerBegin(Collider& coll) override;

    void SetDamage(DamageObjectRef d) { damage = std::move(d); }

    void reflect(Reflector& r) override;
};

}  // namespace bb
