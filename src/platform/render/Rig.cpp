/*
 * Poses a jointed figure and dresses it in primitives. Each bone's matrix is its parent's matrix
 * times its rest offset and its joint rotation, starting from the model matrix at the root. Body
 * pieces are then placed in the space of their bone, each tagged with the body part that later
 * selects its colour. Nothing is kept between calls; the rest table is constant, and its order
 * must match the bone numbering that the matrices and the limb loops index by.
 */
#include "render/Rig.h"

#include <glm/gtc/matrix_transform.hpp>

namespace bb {

const glm::vec4& RigColors::of(BodyPart part) const {
    switch (part) {
        case BodyPart::Skin: return skin;
        case BodyPart::Hair: return hair;
        case BodyPart::Shirt: return shirt;
        case BodyPart::Pants: return pants;
        case BodyPart::Shoes: return shoes;
        case BodyPart::Gloves: return gloves;
        case BodyPart::Eyes: return eyes;
    }
    // Reached only by a value outside the enumeration, which is coloured as skin.
    return skin;
}

namespace {
// Proportions of a stocky 1.8 m brawler. Limbs hang along their bone's -Y, the torso and head
// rise along +Y, feet point along +Z.
constexpr float kHipsHeight = 0.98f;
constexpr float kTorsoLength = 0.52f;
constexpr float kUpperArm = 0.30f, kLowerArm = 0.27f, kHand = 0.09f;
constexpr float kUpperLeg = 0.44f, kLowerLeg = 0.44f, kFoot = 0.2f;
constexpr float kShoulderX = 0.25f, kHipX = 0.11f;

// Offsets are in the parent bone's space, so a limb's next joint sits at the end of the one
// before. At rest the ankle is at 0.98 - 0.04 - 0.44 - 0.44 = 0.06 m, and the shoe box reaches
// 0.06 below it, so the soles stand at y = 0. Changing a leg length means changing the hips'
// height with it.
const std::array<BoneRest, kBoneCount> kRest = {{
    {{0.0f, kHipsHeight, 0.0f}, 0.12f},             // hips
    {{0.0f, 0.06f, 0.0f}, kTorsoLength},            // torso
    {{0.0f, kTorsoLength, 0.0f}, 0.3f},             // head
    {{kShoulderX, kTorsoLength - 0.06f, 0.0f}, kUpperArm},   // upperArmL
    {{0.0f, -kUpperArm, 0.0f}, kLowerArm},          // lowerArmL
    {{0.0f, -kLowerArm, 0.0f}, kHand},              // handL
    {{-kShoulderX, kTorsoLength - 0.06f, 0.0f}, kUpperArm},  // upperArmR
    {{0.0f, -kUpperArm, 0.0f}, kLowerArm},          // lowerArmR
    {{0.0f, -kLowerArm, 0.0f}, kHand},              // handR
    {{kHipX, -0.04f, 0.0f}, kUpperLeg},             // upperLegL
    {{0.0f, -kUpperLeg, 0.0f}, kLowerLeg},          // lowerLegL
    {{0.0f, -kLowerLeg, 0.0f}, kFoot},              // footL
    {{-kHipX, -0.04f, 0.0f}, kUpperLeg},            // upperLegR
    {{0.0f, -kUpperLeg, 0.0f}, kLowerLeg},          // lowerLegR
    {{0.0f, -kLowerLeg, 0.0f}, kFoot},              // footR
}};

// The product is Z·Y·X, so a vector is turned about X first and Z last, and the order matters:
// with 90° about X and Z, a limb along -Y ends along -Z, whereas Z first would leave it along +X.
glm::mat4 jointRotation(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    glm::mat4 m(1.0f);
    m = glm::rotate(m, r.z, glm::vec3(0, 0, 1));
    m = glm::rotate(m, r.y, glm::vec3(0, 1, 0));
    m = glm::rotate(m, r.x, glm::vec3(1, 0, 0));
    return m;
}

glm::mat4 place(const glm::mat4& bone, glm::vec3 centre, glm::vec3 scale) {
    // The scale acts first, on the unit mesh, so the centre stays in metres of bone space. The
    // bone's own matrix is untouched, so child bones do not inherit the scale.
    return glm::scale(glm::translate(bone, centre), scale);
}

// A capsule hanging from the joint along -Y, `length` long and `radius` thick.
glm::mat4 limb(const glm::mat4& bone, float length, float radius) {
    // The unit capsule is 2 high and 1 across, hence half the length but twice the radius. An
    // upper arm of 0.30 is centred at -0.15 and reaches from the joint to -0.30.
    return place(bone, {0.0f, -length * 0.5f, 0.0f}, {radius * 2.0f, length * 0.5f, radius * 2.0f});
}
}  // namespace

const std::array<BoneRest, kBoneCount>& rigRest() { return kRest; }

std::array<glm::mat4, kBoneCount> rigBoneMatrices(const Pose& pose, const glm::mat4& model) {
    std::array<glm::mat4, kBoneCount> world{};
    // A single pass is enough only while each parent has a lower index than its children;
    // otherwise a child would read a matrix not yet filled in.
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        glm::vec3 offset = kRest[i].offset;
        // Only the root takes the pose's offset; its children follow through their parent's
        // matrix.
        if (i == 0) offset += pose.hipsOffset;
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), offset) * jointRotation(pose.angles[i]);
        const int parent = kBoneParent[i];
        world[i] = (parent < 0 ? model : world[std::size_t(parent)]) * local;
    }
    return world;
}

// Pieces are appended and the vector is not cleared, so a caller that reuses it has to empty it
// first.
void buildRigPieces(const Pose& pose, const glm::mat4& model, std::vector<RigPiece>& out) {
    const auto m = rigBoneMatrices(pose, model);
    const auto at = [&](Bone b) -> const glm::mat4& { return m[std::size_t(b)]; };
    const auto add = [&](Primitive p, const glm::mat4& mat, BodyPart part) { out.push_back({p, mat, part}); };

    add(Primitive::Box, place(at(Bone::Hips), {0, -0.02f, 0}, {0.36f, 0.2f, 0.22f}), BodyPart::Pants);
    // The belt is 0.01 wider and deeper than the box above it in this list, so its sides stand out
    // instead of coinciding. It takes the shoes' colour.
    add(Primitive::Box, place(at(Bone::Hips), {0, 0.07f, 0}, {0.37f, 0.05f, 0.23f}), BodyPart::Shoes);  // belt

    const glm::mat4& torso = at(Bone::Torso);
    add(Primitive::Box, place(torso, {0, 0.13f, 0}, {0.34f, 0.26f, 0.2f}), BodyPart::Shirt);
    // The chest starts at 0.24 and the waist box ends at 0.26, an overlap that leaves no gap.
    add(Primitive::Box, place(torso, {0, 0.37f, 0.005f}, {0.46f, 0.26f, 0.25f}), BodyPart::Shirt);
    add(Primitive::Sphere, place(torso, {kShoulderX - 0.03f, kTorsoLength - 0.08f, 0}, glm::vec3(0.17f)), BodyPart::Shirt);
    add(Primitive::Sphere, place(torso, {-kShoulderX + 0.03f, kTorsoLength - 0.08f, 0}, glm::vec3(0.17f)), BodyPart::Shirt);

    const glm::mat4& head = at(Bone::Head);
    add(Primitive::Cylinder, place(head, {0, 0.03f, 0}, {0.12f, 0.05f, 0.12f}), BodyPart::Skin);
    add(Primitive::Sphere, place(head, {0, 0.17f, 0.01f}, {0.24f, 0.27f, 0.25f}), BodyPart::Skin);
    // The hair sits higher and further back than the skull: its front reaches z = 0.105 against
    // the skull's 0.135, which leaves the face uncovered.
    add(Primitive::Sphere, place(head, {0, 0.22f, -0.02f}, {0.255f, 0.22f, 0.25f}), BodyPart::Hair);
    add(Primitive::Sphere, place(head, {0.05f, 0.18f, 0.115f}, glm::vec3(0.04f)), BodyPart::Eyes);
    add(Primitive::Sphere, place(head, {-0.05f, 0.18f, 0.115f}, glm::vec3(0.04f)), BodyPart::Eyes);

    for (Bone upper : {Bone::UpperArmL, Bone::UpperArmR}) {
        // The lower bone and the hand or foot are found at u + 1 and u + 2, so each limb's three
        // bones must stay consecutive in the enumeration.
        const int u = int(upper);
        add(Primitive::Capsule, limb(m[u], kUpperArm, 0.068f), BodyPart::Shirt);
        add(Primitive::Capsule, limb(m[u + 1], kLowerArm, 0.058f), BodyPart::Skin);
        add(Primitive::Sphere, place(m[u + 2], {0, -0.04f, 0.0f}, {0.12f, 0.13f, 0.12f}), BodyPart::Gloves);
    }
    for (Bone upper : {Bone::UpperLegL, Bone::UpperLegR}) {
        const int u = int(upper);
        // The extra 0.04 carries the thigh past the knee joint, to -0.48 instead of -0.44, so it
        // overlaps the shin.
        add(Primitive::Capsule, limb(m[u], kUpperLeg + 0.04f, 0.09f), BodyPart::Pants);
        add(Primitive::Capsule, limb(m[u + 1], kLowerLeg, 0.074f), BodyPart::Pants);
        // The box is centred 0.05 ahead of the ankle, reaching 0.185 forward and 0.085 back.
        add(Primitive::Box, place(m[u + 2], {0, -0.01f, 0.05f}, {0.13f, 0.1f, 0.27f}), BodyPart::Shoes);
    }
}

}  // namespace bb
