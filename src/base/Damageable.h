#pragma once
// What every unit that can be hit implements. Attack code never knows the receiver's class:
// it asks the object that owns a collider for this interface.
#include <memory>

#include "base/DamageObject.h"

namespace bb {

template <class T>
class DamageableOf {
public:
    virtual ~DamageableOf() = default;
    /// One attack. The caller has already written itself into the record's inflictor.
    virtual void Hit(std::shared_ptr<T> DO) = 0;
};

using Damageable = DamageableOf<DamageObject>;

}  // namespace bb
