#pragma once
// What the player picked in the menus, which the fight reads: the belt and level, the mode's
// level, the duel's opponent, the fighter and the weapon. They live across scenes.
#include "base/Carried.h"

namespace bb {

struct Picks {
    static inline Carried<int> belt{"belt", 0};                          ///< 0 until a belt is picked
    static inline Carried<int> level{"level", 0};                        ///< the level of the belt
    static inline Carried<int> destructionLevel{"destructionLevel", 0};  ///< Destruction's level
    static inline Carried<int> monsterLevel{"monsterLevel", 0};          ///< Monster's level
    static inline Carried<int> duelOpponent{"duelOpponent", 0};          ///< the duel roster's entry met
    /// The fighter the fighter page shows, and the one a fight uses once the page is left.
    static inline Carried<int> fighter{"fighter", 0};
    static inline Carried<int> selectedFighter{"selectedFighter", 0};    ///< last confirmed with Select
    /// The weapon the weapon page shows, whose stats a weapon picked up in a fight carries.
    static inline Carried<int> weapon{"weapon", 0};
    static inline Carried<int> lastOwnedWeapon{"lastOwnedWeapon", 0};    ///< the last weapon bought
};

}  // namespace bb
