/*
 * Breaks a prop once, whatever the cause: a blow, the timer set in onBegin, or a falling box's
 * landing. All three meet in Crushing, which swaps the intact look for debris and schedules
 * DestructObject to remove the prop. The fallingobject flag splits the behaviour: an ordinary prop
 * reacts to Hit and is counted on removal, while a falling box ignores blows, reacts to contacts
 * and also clears its hazard's warning.
 */
#include "actors/DestructionAndFallingController.h"

#include "actors/HealthSystem.h"
#include "actors/UnitAnimator.h"
#include "data/SceneLoader.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "actors/FallingObject.h"
#include "actors/PropBreakup.h"
#include "scene/Layers.h"
#include "scene/Random.h"
#include "scene/Scene.h"

namespace bb {

void DestructionAndFallingController::onBegin() {
    PropBreakup::joinDestroyableLayer(gameObject());
    // The timer is not cancelled when a blow comes first; Crushing then finds the prop already
    // broken and returns.
    if (AutoDestroy) invoke(&DestructionAndFallingController::Crushing, AutoDestTime);
    PropBreakup::randomisePitch(gameObject(), 0.7f, 1.1f);
    for (const Ref<GameObject>& o : HidingObjs)
        if (o) o->setActive(true);
    if (fallingobject) {
        GameObject* hazard = gameObject().scene().findWithTag("Fallingobject");
        // The hazard may be missing, so the reference can stay null and is tested before use.
        fallingObjectScript = hazard ? hazard->getComponent<FallingObject>() : nullptr;
    }
}

void DestructionAndFallingController::Hit(DamageObjectRef) {
    // A falling box breaks only by landing or by its timer.
    if (fallingobject) return;
    log::info("Hit");
    Crushing();
}

void DestructionAndFallingController::Crushing() {
    // Two blows in one frame, or a blow while the prop breaks by itself: it breaks once.
    if (crushed_) return;
    crushed_ = true;
    for (const Ref<GameObject>& o : HidingObjs)
        if (o) o->setActive(false);
    if (FX) FX->setActive(true);
    PropBreakup::playOwnSound(gameObject());
    PropBreakup::stopIntactProp(gameObject());
    PropBreakup::throwChunks(Chunks, ExplosionForce, ChunksRotation);
    // With DestroyAftertime off, the broken prop stays in the scene and DestroyUnit is not called
    // from here.
    if (DestroyAftertime) invoke(&DestructionAndFallingController::DestructObject, time);
}

void DestructionAndFallingController::DestructObject() {
    // The timer and the named operation can both arrive here; the flag keeps the prop from being
    // counted twice.
    if (removed_) return;
    removed_ = true;
    if (!fallingobject) DestroyUnit();
    destroy(&gameObject());
}

void DestructionAndFallingController::onContactBegin(const Contact& contact) {
    // Once the box is broken, later contacts are ignored, so only the first unit it lands on is
    // hurt.
    if (!fallingobject || crushed_ || !contact.gameObject) return;
    GameObject& other = *contact.gameObject;
    if (other.tag == "Player" || other.tag == "Enemy") {
        if (auto* health = other.getComponent<HealthSystem>()) health->SubstractHealth(givedamage);
        if (auto* look = other.getComponentInChildren<UnitAnimator>()) {
            look->ShowHitEffect();
            // The upper bound is exclusive, so this gives Hit1 or Hit2.
            look->SetAnimatorTrigger("Hit" + std::to_string(Random::range(1, 3)));
        }
        afterGettingHit();
    } else if (other.layer == Layers::nameToLayer("Environment")) {
        // The ground breaks the box without hurting anyone; contact with other things is ignored
        // and the fall goes on.
        afterGettingHit();
    }
}

void DestructionAndFallingController::afterGettingHit() {
    camerashake();
    Crushing();
    // Set only on a landing, so a box broken by its timer leaves this flag and the hazard's
    // warning as they were.
    boxHit = true;
    if (fallingObjectScript) {
        if (fallingObjectScript->particles) fallingObjectScript->particles->setActive(false);
        if (fallingObjectScript->warningimg) fallingObjectScript->warningimg->setActive(false);
    }
}

void DestructionAndFallingController::camerashake() { PropBreakup::shakeCamera(0.3f); }

void DestructionAndFallingController::reflect(Reflector& r) {
    r.field("Chunks", Chunks);
    r.field("HidingObjs", HidingObjs);
    r.field("Health", Health);
    r.field("ExplosionForce", ExplosionForce);
    r.field("ChunksRotation", ChunksRotation);
    r.field("strength", strength);
    r.field("BreakByClick", BreakByClick);
    r.field("DestroyAftertime", DestroyAftertime);
    r.field("time", time);
    r.field("FX", FX);
    r.field("AutoDestroy", AutoDestroy);
    r.field("AutoDestTime", AutoDestTime);
    r.field("givedamage", givedamage);
    r.field("fallingobject", fallingobject);
    r.field("BoxDmg", BoxDmg);
}

void DestructionAndFallingController::describe(TypeBuilder<DestructionAndFallingController>& b) {
    describeActions(b);
    b.op("Crushing", &DestructionAndFallingController::Crushing);
    b.op("DestructObject", &DestructionAndFallingController::DestructObject);
}

BB_COMPONENT(DestructionAndFallingController, "DestructionandFallingController");

}  // namespace bb
