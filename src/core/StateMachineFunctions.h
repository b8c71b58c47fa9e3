#pragma once
// A behaviour on states of a unit's animation controller: when such a state is left, the
// model is told that its animation has ended (the message "Ready", which the model's
// UnitAnimator turns into the unit's own ready step).
#include "animation/StateBehaviour.h"

namespace bb {

class StateMachineFunctions : public StateBehaviour {
public:
    /// Leaving the state sends "Ready" to the controller's object (no receiver required).
    bool NotifyAnimatorOnFinish = false;

    void reflect(Reflector& r) override;
    void onStateExit(Animator& animator, const AnimatorState& state, int layer) override;
};

}  // namespace bb
