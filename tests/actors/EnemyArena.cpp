#include "EnemyArena.h"

namespace bb::test {
BB_COMPONENT(StandInFighter, "StandInFighter");
}  // namespace bb::test
