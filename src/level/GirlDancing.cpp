/*
 * Publishes the captive through instance from her start until she is destroyed; freeGirl triggers
 * the dance and hides the glow, skipping whichever reference is unset.
 */
#include "level/GirlDancing.h"

#include "animation/Animator.h"

namespace bb {

void GirlDancing::onBegin() { instance = this; }

void GirlDancing::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GirlDancing::freeGirl() {
    if (GirlAnimator) GirlAnimator->setTrigger("Dance");
    if (GirlParticle) GirlParticle->setActive(false);
}

void GirlDancing::reflect(Reflector& r) {
    r.field("GirlParticle", GirlParticle);
    r.field("GirlAnimator", GirlAnimator);
}

BB_COMPONENT(GirlDancing, "GirlDancing");

}  // namespace bb
