#pragma once
// The menu's choice that the fight scene reads after the scene load.
namespace bb {

class Beltselection {
public:
    /// The selected number (1-based); survives scene loads.
    static inline int beltNum = 0;  ///< 0 until a belt is picked
};

}  // namespace bb
