#pragma once
// The fighting vocabulary every unit shares: what a unit is doing and which way it faces.
#include <span>

#include "scene/Component.h"

namespace bb {

/// What a unit is doing. Stored as a 32-bit signed integer; components keep their own lists of
/// the states in which they may act, so the order of the values means nothing.
enum class UNITSTATE : int {
    IDLE = 0,
    WALK = 1,
    RUN = 2,
    JUMPING = 3,
    LAND = 4,
    JUMPKICK = 5,
    PUNCH = 6,
    KICK = 7,
    ATTACK = 8,
    DEFEND = 9,
    HIT = 10,
    DEATH = 11,
    THROW = 12,
    PICKUPITEM = 13,
    KNOCKDOWN = 14,
    KNOCKDOWNGROUNDED = 15,
    GROUNDPUNCH = 16,
    GROUNDKICK = 17,
    GROUNDHIT = 18,
    STANDUP = 19,
    USEWEAPON = 20,
    MEGACOMBO = 21,
    DANCING = 22,
};
std::span<const EnumEntry> enumEntries(UNITSTATE);
const char* toString(UNITSTATE state);

/// The player fighter's current state, shared by its movement and combat.
class UnitState : public Component {
public:
    UNITSTATE currentState = UNITSTATE::IDLE;

    void SetState(UNITSTATE state);
    void reflect(Reflector& r) override;
};

}  // namespace bb
