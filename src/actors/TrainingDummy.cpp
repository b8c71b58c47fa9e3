/*
 * Turns a hit into animation, sound, particles and a push. Hit only stores the push in addForce;
 * the next physics tick applies it once and clears it, so a second hit before that tick replaces
 * the first push.
 */
#include "actors/TrainingDummy.h"

#include "base/GlobalAudioPlayer.h"
#include "scene/GameObject.h"
#include "physics/Rigidbody.h"

namespace bb {

void TrainingDummy::onBegin() { animator = gameObject().getComponentInChildren<Animator>(); }

void TrainingDummy::Hit(DamageObjectRef d) {
    if (!animator || !d) return;
    animator->setTrigger("Hit");
    GlobalAudioPlayer::PlaySFXAtPosition(HitSound, transform().position());
    if (d->inflictor) {
        // An attacker at x = 2 and a dummy at x = 5 give s = -1, so the push is +knockBackForce
        // along x. At equal x the push goes towards -x.
        const float s = d->inflictor->transform().position().x < transform().position().x ? -1.0f : 1.0f;
        addForce = {-d->knockBackForce * s, 0, 0};  // away from the attacker
    }
    for (const Ref<ParticleSystem>& p : Particles)
        if (p) p->play();
}

void TrainingDummy::onPhysicsTick() {
    if (glm::length(addForce) <= 0) return;
    if (auto* rb = gameObject().getComponent<Rigidbody>()) rb->setVelocity(addForce);
    addForce = glm::vec3(0.0f);
}

void TrainingDummy::reflect(Reflector& r) {
    r.field("HitSound", HitSound);
    r.field("Particles", Particles);
    r.field("animator", animator);
    r.field("addForce", addForce);
}

BB_COMPONENT(TrainingDummy, "TrainingDummy");

}  // namespace bb
