#pragma once
// The weapon a fighter carries after picking it up: its hand model, the uses it has left,
// what wears it and the attack record of its swing. A plain record, held by its pickup and
// then by the fighter's combat, shared by reference.
#include <memory>
#include <span>
#include <string>

#include "base/DamageObject.h"
#include "scene/GameObject.h"
#include "scene/Reflect.h"

namespace bb {

/// What spends a use. Stored as a 32-bit signed integer.
enum class DEGENERATETYPE : int {
    DEGENERATEONUSE = 0,  ///< each swing
    DEGENERATEONHIT = 1,  ///< each swing whose hit check found a receiver
};
std::span<const EnumEntry> enumEntries(DEGENERATETYPE);

struct Weapon {
    std::string weaponName;
    /// Template of the model held in the hand.
    Prefab playerHandPrefab;
    /// The copy of playerHandPrefab in the fighter's hand, once equipped (templates are names
    /// here, so the copy has its own field).
    Ref<GameObject> playerHandObject;
    /// Optional remains spawned where the weapon breaks.
    Prefab WeaponEndState;
    int timesToUse = 1;  ///< uses left; a pickup overwrites it with the stored durability
    DEGENERATETYPE degenerateType = DEGENERATETYPE::DEGENERATEONUSE;
    /// The swing's attack record; a pickup overwrites its damage with the stored one.
    DamageObjectRef damageObject = std::make_shared<DamageObject>();
    std::string useSound;    ///< played by the fighter at each swing
    std::string breakSound;  ///< put into the record for the hit that spends the last use

    /// One use less, kept within 0..1000.
    void useWeapon();
    /// A swing's hit check found at least one receiver.
    void onHitSomething();
    /// The weapon is gone: its remains appear where the hand model is.
    void BreakWeapon();

    void reflect(Reflector& r);
};

using WeaponRef = std::shared_ptr<Weapon>;

}  // namespace bb
