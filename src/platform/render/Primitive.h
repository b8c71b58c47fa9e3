#pragma once
// The primitive meshes everything in the game is built from.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace bb {

/// Unit shapes, centred on the origin: Box 1×1×1; Sphere diameter 1; Capsule and Cylinder
/// diameter 1 and height 2 along Y; Plane 1×1 in XZ facing +Y.
enum class Primitive : int { Box, Sphere, Capsule, Cylinder, Plane };
inline constexpr std::size_t kPrimitiveCount = 5;

inline constexpr std::array<const char*, kPrimitiveCount> kPrimitiveNames = {"box", "sphere", "capsule",
                                                                             "cylinder", "plane"};

inline std::optional<Primitive> primitiveFromName(std::string_view name) {
    for (std::size_t i = 0; i < kPrimitiveCount; ++i)
        if (name == kPrimitiveNames[i]) return Primitive(i);
    return std::nullopt;
}

}  // namespace bb
