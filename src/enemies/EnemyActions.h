#pragma once
// The base component of every enemy unit and of the props that waves count. (Stand-in with
// the state the fighter reads; the enemy behaviour itself builds on it.)
#include "core/UnitState.h"
#include "platform/Component.h"

namespace bb {

class EnemyActions : public Component {
public:
    /// The unit's state.
    UNITSTATE enemyState = UNITSTATE::IDLE;

    void reflect(Reflector& r) override;
};

}  // namespace bb
