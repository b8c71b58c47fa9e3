#pragma once
// The rigs of primitives that fighter and enemy models are drawn with (content/rigs/*.json,
// read by RigFile.h). The animation controller produces a Pose; the renderer draws a rig from it.
#include <array>
#include <cstddef>
#include <string>
#include <vector>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bb {

/// The pose's channels: the bones that poses and animation clips move, by these names. A rig's
/// bone of the same name follows its channel.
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

inline constexpr std::array<const char*, kBoneCount> kBoneNames = {
    "hips",      "torso",     "head",      "upperArmL", "lowerArmL",
    "handL",     "upperArmR", "lowerArmR", "handR",     "upperLegL",
    "lowerLegL", "footL",     "upperLegR", "lowerLegR", "footR"};

/// One frame of a rig: joint angles in degrees (x pitch, y yaw, z roll, applied in that order)
/// relative to the bone's rest orientation, per channel, and the offset of the rig's root bone
/// (the hips) from its rest place in metres (for crouches, jumps and lying on the ground).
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

// Forward kinematics and the body drawn on a rig (Rig.cpp).
//
// A model stands on its origin facing +Z, its left side towards +X (the humanoid is about 1.8 m
// tall). A bone's local rotation is Rz·Ry·Rx of its angles (right-hand rule: positive x swings a
// hanging arm or leg backwards, so a forward punch or kick lifts the upper limb with negative x;
// positive z on the left arm lifts it sideways away from the body).
#include "render/Primitive.h"

namespace bb {

/// Which colour of RigColors a body part takes.
enum class BodyPart : int { Skin, Hair, Shirt, Pants, Shoes, Gloves, Eyes };
inline constexpr std::size_t kBodyPartCount = 7;
/// The colour slots' names in content.
inline constexpr std::array<const char*, kBodyPartCount> kBodyPartNames = {"skin",  "hair",   "shirt", "pants",
                                                                           "shoes", "gloves", "eyes"};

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

/// A bone of a rig at rest.
struct RigBone {
    std::string name;
    int parent = -1;         ///< index of a bone listed before this one; -1 for the root (the first)
    glm::vec3 offset{0.0f};  ///< where the joint sits in the parent's space (the root's: in the model's), metres
    float length = 0.0f;     ///< how far the bone reaches from its joint, metres
    int channel = -1;        ///< the pose channel (Bone) that turns it; -1: it keeps its rest
};

/// A primitive of the drawn body: the unit primitive scaled by `size` around `centre`, in the
/// space of its bone's joint.
struct RigPart {
    Primitive shape = Primitive::Box;
    int bone = 0;
    glm::vec3 centre{0.0f};  ///< metres
    glm::vec3 size{1.0f};    ///< scale of the unit primitive
    BodyPart colour = BodyPart::Skin;
};

/// A body: bones in parent-before-child order, the first the root, and the parts drawn on them
/// in the order they are drawn.
struct Rig {
    std::string name;
    std::vector<RigBone> bones;
    std::vector<RigPart> parts;
    /// The rig's bone that follows a pose channel; -1 when it has none.
    int boneOf(Bone channel) const;
};

/// World matrices of every bone's joint of the rig for a pose under a model matrix.
void rigBoneMatrices(const Rig& rig, const Pose& pose, const glm::mat4& model, std::vector<glm::mat4>& out);
std::vector<glm::mat4> rigBoneMatrices(const Rig& rig, const Pose& pose, const glm::mat4& model);
/// World matrix of the joint of the bone following `channel` (weapon and effect anchors); the
/// root's when the rig has no such bone.
glm::mat4 rigBoneMatrix(const Rig& rig, const Pose& pose, const glm::mat4& model, Bone channel);

/// One primitive of the drawn body: unit primitive → world.
struct RigPiece {
    Primitive primitive;
    glm::mat4 model;
    BodyPart part;
};
/// Appends the body's pieces for a pose (one per part of the rig) to `out`.
void buildRigPieces(const Rig& rig, const Pose& pose, const glm::mat4& model, std::vector<RigPiece>& out);

}  // namespace bb
