#include "EnemyArena.h"

namespace bb::test {
BB_COMPONENT(StandInFighter);
}  // namespace bb::test
