#include "actors/Weapon.h"

#include <algorithm>

#include "data/SceneLoader.h"

namespace bb {

namespace {
constexpr EnumEntry kDegenerateTypes[] = {{"DEGENERATEONUSE", 0}, {"DEGENERATEONHIT", 1}};
}

std::span<const EnumEntry> enumEntries(DEGENERATETYPE) { return kDegenerateTypes; }

void Weapon::useWeapon() { timesToUse = std::clamp(timesToUse - 1, 0, 1000); }

void Weapon::onHitSomething() {
    if (degenerateType == DEGENERATETYPE::DEGENERATEONHIT) useWeapon();
    // note: the target has already played the record's hit sound for this hit, so the break
    // sound set here is heard on the next hit, the one that spends the last use.
    if (timesToUse == 1 && damageObject) damageObject->hitSFX = breakSound;
}

void Weapon::BreakWeapon() {
    if (!WeaponEndState || !playerHandObject) return;
    instantiate(WeaponEndState, playerHandObject->transform().position(), glm::quat(1, 0, 0, 0));
}

void Weapon::reflect(Reflector& r) {
    r.field("weaponName", weaponName);
    r.field("playerHandPrefab", playerHandPrefab);
    r.field("WeaponEndState", WeaponEndState);
    r.field("timesToUse", timesToUse);
    r.field("degenerateType", degenerateType);
    r.field("damageObject", damageObject);
    r.field("useSound", useSound);
    r.field("breakSound", breakSound);
}

}  // namespace bb
