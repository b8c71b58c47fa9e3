/*
 * Sends "Ready" to the animator's own object when a state with this behaviour is left, if
 * NotifyAnimatorOnFinish is set.
 */
#include "core/StateMachineFunctions.h"

#include "animation/Animator.h"
#include "scene/GameObject.h"

namespace bb {

void StateMachineFunctions::reflect(Reflector& r) { r.field("NotifyAnimatorOnFinish", NotifyAnimatorOnFinish); }

void StateMachineFunctions::onStateExit(Animator& animator, const AnimatorState&, int) {
    if (NotifyAnimatorOnFinish) animator.gameObject().sendMessage("Ready");
}

BB_STATE_BEHAVIOUR(StateMachineFunctions);

}  // namespace bb
