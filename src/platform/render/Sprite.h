#pragma once
// The sprites of the generated atlas: white shapes with soft edges (some with grey detail)
// that the UI and particles tint with a colour.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace bb {

enum class SpriteId : int {
    White,        ///< plain square, for flat rectangles and bars
    Circle,
    SoftCircle,   ///< radial falloff, for particles, glows and blob shadows
    Ring,
    RoundedRect,
    Fist,
    Foot,
    Shield,
    JumpArrow,
    Star,
    Coin,
    Heart,
    Pause,
    Play,
    Cross,
    Lightning,
};
inline constexpr std::size_t kSpriteCount = 16;

inline constexpr std::array<const char*, kSpriteCount> kSpriteNames = {
    "white", "circle", "softCircle", "ring",  "roundedRect", "fist",  "foot",  "shield",
    "jumpArrow", "star", "coin",     "heart", "pause",       "play",  "cross", "lightning"};

/// By name, or by the short names the UI data uses ("roundrect", "jump", "softcircle").
inline std::optional<SpriteId> spriteFromName(std::string_view name) {
    for (std::size_t i = 0; i < kSpriteCount; ++i)
        if (name == kSpriteNames[i]) return SpriteId(i);
    if (name == "roundrect") return SpriteId::RoundedRect;
    if (name == "jump") return SpriteId::JumpArrow;
    if (name == "softcircle") return SpriteId::SoftCircle;
    return std::nullopt;
}

}  // namespace bb
