#pragma once
// A behaviour on states of a unit's animation controller: when such a state is left, the
// model is told that its animation has ended (the message "Ready", which the model's
// UnitAnimator turns into the unit's own ready step).
#include <vector>

#include "animation/StateBehaviour.h"
#include "actors/UnitState.h"

namespace bb {

class StateMachineFunctions : public StateBehaviour {
public:
    /// Leaving the state sends "Ready" to the controller's object (no receiver required).
    bool NotifyAnimatorOnFinish = false;
    /// The unit states this animation plays. When set, the report ends the unit's state only
    /// while it is one of them: a guard animation that fades out after a knock-down has begun
    /// must not stand the unit up again. Empty: the report ends whatever the unit is doing.
    std::vector<UNITSTATE> endsStates;

    void reflect(Reflector& r) override;
    void onStateExit(Animator& animator, const AnimatorState& state, int layer) override;
};

}  // namespace bb
