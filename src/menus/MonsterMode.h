#pragma once
// The menu's choice that the fight scene reads after the scene load.
namespace bb {

class MonsterMode {
public:
    /// The selected number (1-based); survives scene loads.
    static inline int DeslevelNumber = 0;
};

}  // namespace bb
