#pragma once
// One attack: the record a unit's configuration lists, its last-attack field points at, and a
// weapon or projectile carries. Shared by reference (std::shared_ptr): a write by one holder
// (the inflictor, the damage upgrade, the break sound) is seen by all.
#include <memory>
#include <string>

#include "scene/GameObject.h"

namespace bb {

struct DamageObject {
    DamageObject() = default;
    DamageObject(int _damage, GameObject* _inflictor)
        : damage(static_cast<float>(_damage)), inflictor(_inflictor) {}

    std::string animTrigger;    ///< animator trigger fired when the attack starts
    float damage = 0;           ///< hit points removed by a hit
    float duration = 1;         ///< seconds until the attacker is ready again
    float comboResetTime = 0.5f;  ///< seconds after duration in which the combo continues
    float forwardForce = 0;     ///< > 0: lunge forward with this speed at the start
    float knockBackForce = 0;   ///< push given by the training dummy
    std::string hitSFX;         ///< sound at the target when the hit lands
    bool knockDown = false;
    bool slowMotionEffect = false;
    bool DefenceOverride = false;  ///< cannot be defended
    bool isGroundAttack = false;   ///< reaches a target lying on the ground
    std::string animationClip;     ///< carried, not read by the fighting
    float animationSpeed = 1;
    float CollSize = 0;      ///< edge of the hit box in x and y
    float collDistance = 0;  ///< hit box centre in front of the attacker
    float collHeight = 0;    ///< hit box centre above the attacker's position
    float hitTime = 0;       ///< carried, not read by the fighting
    Ref<GameObject> inflictor;  ///< the unit performing the attack, written at each start

    void reflect(Reflector& r);
};

using DamageObjectRef = std::shared_ptr<DamageObject>;

}  // namespace bb
