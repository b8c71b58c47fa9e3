#pragma once
// The chosen weapon, kept across scene loads.
namespace bb {

class WeaponSelection {
public:
    /// Index of the chosen weapon (0 = the first).
    static inline int _currentWeapon = 0;
};

}  // namespace bb
