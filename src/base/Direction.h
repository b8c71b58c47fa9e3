#pragma once
// Facing on the fighting axis (world x). The values are signs: a unit with direction d faces
// world x sign d, so Left faces +x and Right faces -x (the world is seen from behind its z
// axis, and the screen's right is world -x).
#include <optional>
#include <span>

#include "scene/Reflect.h"

namespace bb {

enum class DIRECTION : int { Right = -1, Left = 1, Up = 2, Down = -2 };
std::span<const EnumEntry> enumEntries(DIRECTION);

/// The sign a direction multiplies with (Right -1, Left +1; Up and Down are not facings).
inline float sign(DIRECTION d) { return static_cast<float>(static_cast<int>(d)); }

/// Horizontal input x (positive = screen right) to a facing: the sign of -x; none for 0.
inline std::optional<DIRECTION> directionFromInput(float x) {
    if (x > 0) return DIRECTION::Right;
    if (x < 0) return DIRECTION::Left;
    return std::nullopt;
}

}  // namespace bb
