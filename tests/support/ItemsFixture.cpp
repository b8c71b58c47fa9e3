/*
 * Keeps both components' BB_COMPONENT lines in one source file.
 */
#include "ItemsFixture.h"

namespace bb::test {
BB_COMPONENT(HitRecorder, "HitRecorder");
BB_COMPONENT(ItemEar, "ItemEar");
}  // namespace bb::test
