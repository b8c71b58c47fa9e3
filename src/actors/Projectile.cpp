/*
 * Launches the object once at the start and leaves the flight to its physics body; trigger
 * contacts then deliver the damage. The velocity is computed only in onBegin, so speed and
 * direction must be set before it runs.
 */
#include "actors/Projectile.h"

#include "base/Damageable.h"
#include "physics/Collider.h"
#include "scene/GameObject.h"
#include "physics/Rigidbody.h"
#include "data/SceneLoader.h"

namespace bb {

void Projectile::onBegin() {
    if (auto* rb = gameObject().getComponent<Rigidbody>()) rb->setVelocity({speed * sign(direction), 0, 0});
    if (auto* coll = gameObject().getComponent<Collider>()) coll->isTrigger = true;
    transform().setEulerAngles(direction == DIRECTION::Right ? glm::vec3(0, 180, 0) : glm::vec3(0));
    if (EffectOnSpawn) instantiate(EffectOnSpawn, transform().position(), glm::quat(1, 0, 0, 0));
}

void Projectile::onTriggerBegin(Collider& coll) {
    GameObject& other = coll.gameObject();
    // With destroyOnHit, the destroyed() test keeps a projectile already marked for removal from
    // hitting a second target.
    if (!other.compareTag(hitTag) || gameObject().destroyed()) return;
    if (auto* target = other.getComponent<Damageable>(); target && damage) target->Hit(damage);
    // A tagged object without a Damageable takes no hit but still uses up the projectile.
    if (destroyOnHit) destroy(&gameObject());
}

void Projectile::reflect(Reflector& r) {
    r.field("speed", speed);
    r.field("direction", direction);
    r.field("destroyOnHit", destroyOnHit);
    r.field("hitTag", hitTag);
    r.field("EffectOnSpawn", EffectOnSpawn);
    r.field("damage", damage);
}

BB_COMPONENT(Projectile, "Projectile");

}  // namespace bb
