#include "actors/StateMachineFunctions.h"

#include "animation/Animator.h"
#include "scene/GameObject.h"

namespace bb {

void StateMachineFunctions::reflect(Reflector& r) {
    r.field("NotifyAnimatorOnFinish", NotifyAnimatorOnFinish);
    r.field("endsStates", endsStates);
}

void StateMachineFunctions::onStateExit(Animator& animator, const AnimatorState&, int) {
    if (!NotifyAnimatorOnFinish) return;
    if (endsStates.empty()) {
        animator.gameObject().sendMessage("Ready");
        return;
    }
    // The report names the states it may end, one message each; the receiver ends the
    // unit's state only when it is the one named.
    for (UNITSTATE s : endsStates) animator.gameObject().sendMessage("Ready", Arg(std::string(toString(s))));
}

BB_STATE_BEHAVIOUR(StateMachineFunctions, "StateMachineFunctions");

}  // namespace bb
