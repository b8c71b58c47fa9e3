#pragma once
// The sprites of the generated atlas: white shapes with soft edges (some with grey detail)
// that the UI and particles tint with a colour. The engine draws five of its own; a game adds
// its icons from a sprite sheet file (SpriteSheet.h), numbered after these.
#include <cstddef>
#include <optional>
#include <string_view>

namespace bb {

/// A sprite of the atlas. The named values are the engine's own; a game's sprites take the
/// numbers after them, in the order of its sheet.
enum class SpriteId : int {
    White,        ///< plain square, for flat rectangles and bars
    Circle,
    SoftCircle,   ///< radial falloff, for particles, glows and blob shadows
    Ring,
    RoundedRect,
};
inline constexpr std::size_t kBuiltInSpriteCount = 5;

/// By name (the engine's or the loaded sheet's, aliases too), or nothing.
std::optional<SpriteId> spriteFromName(std::string_view name);

}  // namespace bb
