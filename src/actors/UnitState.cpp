/*
 * Ties unit states, facing directions and attack records to text names for reflection. The
 * enumEntries overloads pick a name table by enum type, and the reflect methods hand fields to the
 * Reflector under string keys.
 */
#include "actors/UnitState.h"

#include "base/DamageObject.h"
#include "base/Direction.h"

namespace bb {

namespace {
// The numbers must match UNITSTATE in the header, so a state added there needs a row here too.
constexpr EnumEntry kStates[] = {
    {"IDLE", 0},       {"WALK", 1},         {"RUN", 2},
    {"JUMPING", 3},    {"LAND", 4},         {"JUMPKICK", 5},
    {"PUNCH", 6},      {"KICK", 7},         {"ATTACK", 8},
    {"DEFEND", 9},     {"HIT", 10},         {"DEATH", 11},
    {"THROW", 12},     {"PICKUPITEM", 13},  {"KNOCKDOWN", 14},
    {"KNOCKDOWNGROUNDED", 15}, {"GROUNDPUNCH", 16}, {"GROUNDKICK", 17},
    {"GROUNDHIT", 18}, {"STANDUP", 19},     {"USEWEAPON", 20},
    {"MEGACOMBO", 21}, {"DANCING", 22},
};
// Opposite directions are negatives of each other; Right is -1 because screen right is world −x.
constexpr EnumEntry kDirections[] = {{"Right", -1}, {"Left", 1}, {"Up", 2}, {"Down", -2}};
}  // namespace

std::span<const EnumEntry> enumEntries(UNITSTATE) { return kStates; }
std::span<const EnumEntry> enumEntries(DIRECTION) { return kDirections; }

const char* toString(UNITSTATE state) { return enumName(kStates, static_cast<int>(state)); }

// Replaces the state unconditionally, even DEATH, so callers decide which changes are allowed.
void UnitState::SetState(UNITSTATE state) { currentState = state; }

void UnitState::reflect(Reflector& r) { r.field("currentState", currentState); }

BB_COMPONENT(UnitState, "UnitState");

void DamageObject::reflect(Reflector& r) {
    r.field("animTrigger", animTrigger);
    r.field("damage", damage);
    r.field("duration", duration);
    r.field("comboResetTime", comboResetTime);
    r.field("forwardForce", forwardForce);
    r.field("knockBackForce", knockBackForce);
    // Weapon::onHitSomething swaps this for the break sound once a single use is left.
    r.field("hitSFX", hitSFX);
    r.field("knockDown", knockDown);
    r.field("slowMotionEffect", slowMotionEffect);
    // When set, the attack goes through a guard.
    r.field("DefenceOverride", DefenceOverride);
    r.field("isGroundAttack", isGroundAttack);
    r.field("animationClip", animationClip);
    r.field("animationSpeed", animationSpeed);
    r.field("CollSize", CollSize);
    r.field("collDistance", collDistance);
    r.field("collHeight", collHeight);
    r.field("hitTime", hitTime);
    r.field("inflictor", inflictor);
}

}  // namespace bb
