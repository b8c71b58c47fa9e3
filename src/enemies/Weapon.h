#pragma once
// The weapon a fighter carries after picking it up: its hand model, uses left, what wears it
// and the attack record of its swing. A plain record held by its pickup, then by the
// fighter's combat, shared by reference.
#include <memory>
#include <span>
#include <string>

#include "core/DamageObject.h"
#include "platform/GameObject.h"
#include "platform/Reflect.h"

namespace bb {

/// What spends a use. Stored as a 32-bit signed integer.
enum class DEGENERATETYPE : int { DEGENERATEONUSE = 0, DEGENERATEONHIT = 1 };
std::span<const EnumEntry> enumEntries(DEGENERATETYPE);

struct Weapon {
    std::string weaponName;
    /// Template of the hand model; after equipping, the copy in the hand.
    Prefab playerHandPrefab;
    Ref<GameObject> playerHandObject;  ///< the spawned copy in the fighter's hand
    Prefab WeaponEndState;             ///< remains spawned where the weapon breaks
    int timesToUse = 1;                ///< uses left
    DEGENERATETYPE degenerateType = DEGENERATETYPE::DEGENERATEONUSE;
    DamageObjectRef damageObject = std::make_shared<DamageObject>();
    std::string useSound;
    std::string breakSound;

    /// One use less, not below 0.
    void useWeapon();
    /// A swing's hit check found a receiver.
    void onHitSomething();
    /// The weapon is gone: its remains appear where the hand model is.
    void BreakWeapon();

    void reflect(Reflector& r);
};

using WeaponRef = std::shared_ptr<Weapon>;

}  // namespace bb
