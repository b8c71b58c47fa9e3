#pragma once
// The humanoid rig of primitives that every fighter and enemy model is drawn with. The
// animation controller produces a Pose; the renderer draws the rig from it.
#include <array>
#include <cstddef>
#include <glm/glm.hpp>

namespace bb {

/// Bones in parent-before-child order. Hips is the root of the rig.
enum class Bone : int {
    Hips,
    Torso,
    Head,
    UpperArmL,
    LowerArmL,
    HandL,
    UpperArmR,
    LowerArmR,
    HandR,
    UpperLegL,
    LowerLegL,
    FootL,
    UpperLegR,
    LowerLegR,
    FootR,
};
inline constexpr std::size_t kBoneCount = 15;

/// Parent of each bone (-1 for the hips).
inline constexpr std::array<int, kBoneCount> kBoneParent = {-1, 0, 1, 1, 3, 4, 1, 6, 7, 0, 9, 10, 0, 12, 13};

inline constexpr std::array<const char*, kBoneCount> kBoneNames = {
    "hips",      "torso",     "head",      "upperArmL", "lowerArmL",
    "handL",     "upperArmR", "lowerArmR", "handR",     "upperLegL",
    "lowerLegL", "footL",     "upperLegR", "lowerLegR", "footR"};

/// One frame of the rig: joint angles in degrees (x pitch, y yaw, z roll, applied in that
/// order) relative to the bone's rest orientation, and the hips' offset from the model origin
/// in metres (for crouches, jumps and lying on the ground).
struct Pose {
    glm::vec3 hipsOffset{0.0f};
    std::array<glm::vec3, kBoneCount> angles{};
};

}  // namespace bb
