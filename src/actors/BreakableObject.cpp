/*
 * Answers a blow in one pass through Hit: sound, remains, drop, then removal. The drop is either
 * the health item or a weapon, never both, and the weapon branch also looks at the saved ownership
 * values. An object without destroyOnHit stays and goes through the whole pass again at the next
 * blow.
 */
#include "actors/BreakableObject.h"

#include <cmath>

#include "base/PrefKeys.h"
#include "actors/ItemDrop.h"
#include "base/GlobalAudioPlayer.h"
#include "scene/Layers.h"
#include "log/Log.h"
#include "scene/Random.h"
#include "data/SceneLoader.h"

namespace bb {

void BreakableObject::onBegin() {
    const int layer = Layers::nameToLayer("DestroyableObject");
    // An unknown layer name gives a negative number, and the object then keeps its layer.
    if (layer >= 0) gameObject().layer = layer;
}

void BreakableObject::Hit(DamageObjectRef d) {
    // A second blow after the object was marked for removal must not drop a second item.
    if (gameObject().destroyed()) return;
    const glm::vec3 at = transform().position();
    if (!hitSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(hitSFX, at);

    if (destroyedGO) {
        GameObject* remains = instantiate(destroyedGO, at, glm::quat(1, 0, 0, 0));
        if (remains && orientToImpactDir && d && d->inflictor) {
            // An attacker at x 5 and an object at x 3 give dx 2 and a yaw of 0; an attacker at x 1
            // gives -2 and 180.
            const float dx = d->inflictor->transform().position().x - at.x;
            // Facing world z times the side the blow came from; straight above, no turn.
            if (dx != 0) remains->transform().setEulerAngles({0, dx > 0 ? 0.0f : 180.0f, 0});
        }
    }

    if (havehealth) {
        if (Random::range(0, 100) < spawnChance) dropItem(health, at);
    } else if (!spawnItem.empty()) {
        if (Random::range(0, 100) < spawnChance) dropWeapon(at);
    }

    if (destroyOnHit) destroy(&gameObject());
}

void BreakableObject::dropWeapon(const glm::vec3& at) {
    // The upper bound is exclusive, so the draw is a valid index; Hit calls this only when the
    // list has entries.
    randomNumber = Random::range(0, static_cast<int>(spawnItem.size()));
    const int owned = PrefKeys::Weapon(randomNumber).get();
    log::info("BreakableObject ", gameObject().name, ": drew item ", randomNumber, ", Weapon", randomNumber, " = ", owned);
    if (randomNumber == 1 || randomNumber == 2) {
        // A weapon the player has not bought does not drop.
        if (owned == 1) dropItem(spawnItem[static_cast<std::size_t>(randomNumber)], at);
        // A draw of 1 or 2 that is not owned drops nothing at all; it does not fall back to entry
        // 0.
        return;
    }
    dropItem(spawnItem[0], at);
}

void BreakableObject::reflect(Reflector& r) {
    r.field("hitSFX", hitSFX);
    r.field("destroyedGO", destroyedGO);
    r.field("orientToImpactDir", orientToImpactDir);
    r.field("spawnItem", spawnItem);
    r.field("health", health);
    r.field("randomnumber", randomNumber);
    r.field("spawnChance", spawnChance);
    r.field("destroyOnHit", destroyOnHit);
    r.field("havehealth", havehealth);
}

BB_COMPONENT(BreakableObject, "BreakableObject");

}  // namespace bb
