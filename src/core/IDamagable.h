#pragma once
// What every unit that can be hit implements. Attack code never knows the receiver's class:
// it asks the object that owns a collider for this interface.
#include <memory>

#include "core/DamageObject.h"

namespace bb {

template <class T>
class IDamagableOf {
public:
    virtual ~IDamagableOf() = default;
    /// One attack. The caller has already written itself into the record's inflictor.
    virtual void Hit(std::shared_ptr<T> DO) = 0;
};

using IDamagable = IDamagableOf<DamageObject>;

}  // namespace bb
