/*
 * Registers the fixture's two recording components with the engine.
 */
#include "ItemsFixture.h"

namespace bb::test {
BB_COMPONENT(HitRecorder);
BB_COMPONENT(ItemEar);
}  // namespace bb::test
