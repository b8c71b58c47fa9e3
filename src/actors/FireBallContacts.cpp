/*
 * Turns live particle positions into contact calls. Activation empties the list of touched objects
 * and builds the layer mask; each frame then queries a sphere around every particle and calls
 * onParticleContact on FireBall owners not yet in the list.
 */
#include "actors/FireBallContacts.h"

#include <algorithm>

#include "physics/Collider.h"
#include "physics/Physics.h"
#include "actors/FireBall.h"
#include "render/ParticleSystem.h"
#include "scene/Layers.h"

namespace bb {

void FireBallContacts::onActivate() {
    touched_.clear();
    mask_ = 0;
    for (const std::string& name : layers) {
        const int layer = Layers::nameToLayer(name);
        // A negative layer is skipped, since shifting by it is undefined.
        if (layer >= 0) mask_ |= LayerMask(1) << layer;
    }
}

void FireBallContacts::onFrame() {
    const ParticleSystem* fire = gameObject().getComponent<ParticleSystem>();
    if (!fire || fire->particleCount() == 0) return;
    const LayerMask mask = mask_;
    for (const ParticleSystem::Live& p : fire->particles()) {
        for (Collider* c : Physics::overlapSphere(p.position, radius, mask)) {
            // The object that answers is the one with a FireBall, the collider's or a parent's.
            FireBall* target = c->gameObject().getComponentInParent<FireBall>();
            if (!target) continue;
            GameObject* owner = &target->gameObject();
            const bool seen = std::any_of(touched_.begin(), touched_.end(),
                                          [&](const Ref<GameObject>& t) { return t.get() == owner; });
            if (seen) continue;
            // Recorded before the call, so overlapping particles and several colliders of one
            // owner count as one touch.
            touched_.push_back(owner);
            target->onParticleContact(gameObject());
            // Stops at once if the contact has left this object inactive.
            if (!gameObject().activeInHierarchy()) return;
        }
    }
}

void FireBallContacts::reflect(Reflector& r) {
    r.field("radius", radius);
    r.field("layers", layers);
}

BB_COMPONENT(FireBallContacts, "FireBallContacts");

}  // namespace bb
