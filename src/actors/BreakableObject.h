#pragma once
// Scenery that attacks can hit (crates, bins): a sound, optional broken remains turned away
// from the attacker, a drop (the health item, or a weapon the player may own), and removal
// after the first hit when destroyOnHit is set.
#include <string>
#include <vector>

#include "base/Damageable.h"
#include "scene/Component.h"

namespace bb {

class BreakableObject : public Component, public Damageable {
public:
    std::string hitSFX;       ///< played at the object when hit; none when empty
    Prefab destroyedGO;       ///< optional broken remains
    bool orientToImpactDir = false;  ///< turn the remains to face away from the attacker
    /// Weapons that may drop: [0] always may, [1] and [2] only when the player owns that
    /// weapon ("Weapon" + index is 1); a draw of 3 or more drops [0].
    std::vector<Prefab> spawnItem;
    Prefab health;            ///< dropped instead of a weapon when havehealth is set
    int randomNumber = 0;     ///< the last drawn spawnItem index
    float spawnChance = 100;  ///< per cent
    bool destroyOnHit = false;
    bool havehealth = false;

    /// Puts the object on the layer "DestroyableObject", which attack hit boxes test.
    void onBegin() override;
    void Hit(DamageObjectRef d) override;

    void reflect(Reflector& r) override;

private:
    void dropWeapon(const glm::vec3& at);
};

}  // namespace bb
