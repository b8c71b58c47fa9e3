/*
 * Each blow on the intact car runs through Hit: feedback and a possible drop first, then damage,
 * then one loose part set free. When the health reaches zero, Hit marks the car as wrecked and
 * starts the sequence that burns, explodes and removes it. The HealthSystem found in onBegin
 * decides when that happens; without one the car is never wrecked.
 */
#include "actors/Car.h"

#include <cmath>

#include "actors/HealthSystem.h"
#include "data/SceneLoader.h"
#include "actors/ItemDrop.h"
#include "base/GlobalAudioPlayer.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "actors/PropBreakup.h"
#include "render/MeshRenderer.h"
#include "scene/Random.h"

namespace bb {

void Car::onBegin() {
    healthSystem = gameObject().getComponent<HealthSystem>();
    if (body) body->setColor("_Color", startcolor);
    PropBreakup::joinDestroyableLayer(gameObject());
}

void Car::Hit(DamageObjectRef d) {
    // A wreck takes no more blows: it burns and explodes once.
    if (wrecked_) return;
    camerashake();
    Playsound();
    spawnitem();
    if (healthSystem && d) healthSystem->SubstractHealth(d->damage);

    if (!destroyedGO.empty() && orientToImpactDir && d && d->inflictor) {
        // Drawn from the whole list, so a part that is already loose can come up again; an empty
        // reference sheds nothing.
        Rigidbody* part = destroyedGO[static_cast<std::size_t>(Random::range(0, static_cast<int>(destroyedGO.size())))].get();
        if (part) {
            const float side = d->inflictor->transform().position().x - transform().position().x;
            const float s = side > 0 ? 1.0f : (side < 0 ? -1.0f : 0.0f);
            // Facing world z times the side of the blow: the part swings off the far side.
            if (s != 0) part->transform().lookAt(part->transform().position() + glm::vec3(0, 0, s));
            // The part is kinematic until now; from here physics moves it and gravity pulls it
            // down.
            part->useGravity = true;
            part->isKinematic = false;
        }
    }
    if (healthSystem && healthSystem->isDead()) {
        // Set before the sequence starts, so a further blow cannot start a second one.
        wrecked_ = true;
        startSequence("lasthit", lasthit());
    }
}

Sequence Car::lasthit() {
    // Reported at once, so the count does not wait the six seconds until the object is removed.
    DestroyUnit();
    transform().localScale = destroyedScale;
    // With the collider off, attack boxes and units no longer meet the burning wreck.
    if (box) box->setEnabled(false);
    if (fire) fire->setActive(true);
    co_await seconds(3);
    if (fire) fire->setActive(false);
    if (explosion) explosion->setActive(true);
    if (!explosionSound.empty()) GlobalAudioPlayer::PlaySFXAtPosition(explosionSound, transform().position());
    if (body) body->setColor("_Color", colorEnd);
    co_await seconds(3);
    destroy(&gameObject());
}

void Car::camerashake() { PropBreakup::shakeCamera(0.2f); }

void Car::Playsound() {
    if (!hitSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(hitSFX, transform().position());
}

void Car::spawnitem() {
    if (!spawnItem) return;
    // The draw runs from 0 to 99: a chance of 100 always drops, and 30 drops on draws 0 to 29.
    if (Random::range(0, 100) >= spawnChance) return;
    dropItem(spawnItem, transform().position());  // thrown up at 8 m/s, as every drop
}

void Car::reflect(Reflector& r) {
    r.field("hitSFX", hitSFX);
    // The key in the scene data differs from the member's name; renaming the key would lose the
    // values already stored.
    r.field("explosionsfx", explosionSound);
    r.field("destroyedGO", destroyedGO);
    r.field("box", box);
    r.field("fire", fire);
    r.field("explosion", explosion);
    r.field("startcolor", startcolor);
    r.field("colorEnd", colorEnd);
    r.field("orientToImpactDir", orientToImpactDir);
    r.field("destroyedScale", destroyedScale);
    r.field("body", body);
    r.field("spawnItem", spawnItem);
    r.field("spawnChance", spawnChance);
}

void Car::describe(TypeBuilder<Car>& b) { describeActions(b); }

BB_COMPONENT(Car, "carscript");

}  // namespace bb
