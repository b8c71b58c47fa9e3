// Registers the combat tests' practice target so scene data can place it.
#include "CombatArena.h"

namespace bb::test {
BB_COMPONENT(PracticeTarget, "PracticeTarget");
BB_COMPONENT(PracticePickup, "PracticePickup");
}
