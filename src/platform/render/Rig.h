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

/// A component that poses a rig (the model's animation controller): read when the rig is
/// drawn, so a rig nobody draws costs no pose sampling.
class PoseSource {
public:
    virtual const Pose& currentPose() const = 0;

protected:
    ~PoseSource() = default;
};

}  // namespace bb

// Forward kinematics and the body drawn on the rig (Rig.cpp).
//
// The model stands on its origin facing +Z, its left side towards +X, about 1.8 m tall.
// A bone's local rotation is Rz·Ry·Rx of its angles (right-hand rule: positive x swings a
// hanging arm or leg backwards, so a forward punch or kick lifts the upper limb with
// negative x; positive z on the left arm lifts it sideways away from the body).
#include <vector>
#include <glm/gtc/quaternion.hpp>

#include "render/Primitive.h"

namespace bb {

/// Which colour of RigColors a body part takes.
enum class BodyPart : int { Skin, Hair, Shirt, Pants, Shoes, Gloves, Eyes };
inline constexpr std::size_t kBodyPartCount = 7;

struct RigColors {
    glm::vec4 skin{0.87f, 0.67f, 0.52f, 1.0f};
    glm::vec4 hair{0.16f, 0.11f, 0.08f, 1.0f};
    glm::vec4 shirt{0.85f, 0.22f, 0.18f, 1.0f};
    glm::vec4 pants{0.18f, 0.22f, 0.35f, 1.0f};
    glm::vec4 shoes{0.12f, 0.12f, 0.13f, 1.0f};
    glm::vec4 gloves{0.9f, 0.9f, 0.92f, 1.0f};
    glm::vec4 eyes{0.05f, 0.05f, 0.06f, 1.0f};
    const glm::vec4& of(BodyPart part) const;
};

/// Rest layout of the rig: where each bone's joint sits in its parent's space (metres) and
/// how long the bone is.
struct BoneRest {
    glm::vec3 offset;
    float length;
};
const std::array<BoneRest, kBoneCount>& rigRest();

/// World matrices of every bone's joint for a pose under a model matrix.
std::array<glm::mat4, kBoneCount> rigBoneMatrices(const Pose& pose, const glm::mat4& model);

/// One primitive of the drawn body: unit primitive → world.
struct RigPiece {
    Primitive primitive;
    glm::mat4 model;
    BodyPart part;
};
/// Appends the body's pieces for a pose (about 24) to `out`.
void buildRigPieces(const Pose& pose, const glm::mat4& model, std::vector<RigPiece>& out);

}  // namespace bb
