/*
 * Turns a rig and a pose into world matrices by forward kinematics. rigBoneMatrices walks the
 * bones once, building each joint on its parent's finished matrix, so parents must be listed
 * before their children. The anchor lookup and the drawn pieces both start from that result.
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
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return skin;
}

int Rig::boneOf(Bone channel) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].channel == int(channel)) return int(i);
    return -1;
}

namespace {
glm::mat4 jointRotation(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    glm::mat4 m(1.0f);
    // Each call multiplies on the right, so the last one, x, acts on a point first.
    m = glm::rotate(m, r.z, glm::vec3(0, 0, 1));
    m = glm::rotate(m, r.y, glm::vec3(0, 1, 0));
    m = glm::rotate(m, r.x, glm::vec3(1, 0, 0));
    return m;
}
}  // namespace

void rigBoneMatrices(const Rig& rig, const Pose& pose, const glm::mat4& model, std::vector<glm::mat4>& out) {
    out.resize(rig.bones.size());
    for (std::size_t i = 0; i < rig.bones.size(); ++i) {
        const RigBone& bone = rig.bones[i];
        glm::vec3 offset = bone.offset;
        // Moves the whole body, as the other bones descend from the root: a hip height of 0.9 with
        // an offset of -0.3 puts the joint at 0.6.
        if (i == 0) offset += pose.hipsOffset;
        glm::mat4 local = glm::translate(glm::mat4(1.0f), offset);
        if (bone.channel >= 0) local = local * jointRotation(pose.angles[std::size_t(bone.channel)]);
        out[i] = (bone.parent < 0 ? model : out[std::size_t(bone.parent)]) * local;
    }
}

std::vector<glm::mat4> rigBoneMatrices(const Rig& rig, const Pose& pose, const glm::mat4& model) {
    std::vector<glm::mat4> out;
    rigBoneMatrices(rig, pose, model, out);
    return out;
}

glm::mat4 rigBoneMatrix(const Rig& rig, const Pose& pose, const glm::mat4& model, Bone channel) {
    // Poses the entire rig for one joint; a caller needing several does better to call
    // rigBoneMatrices once.
    const std::vector<glm::mat4> bones = rigBoneMatrices(rig, pose, model);
    if (bones.empty()) return model;
    const int bone = rig.boneOf(channel);
    return bones[bone < 0 ? 0 : std::size_t(bone)];
}

void buildRigPieces(const Rig& rig, const Pose& pose, const glm::mat4& model, std::vector<RigPiece>& out) {
    thread_local std::vector<glm::mat4> bones;
    rigBoneMatrices(rig, pose, model, bones);
    for (const RigPart& part : rig.parts) {
        // The scale comes last, so it stretches the primitive about its own centre and never
        // reaches the bone matrices.
        const glm::mat4 placed = glm::scale(glm::translate(bones[std::size_t(part.bone)], part.centre), part.size);
        out.push_back({part.shape, placed, part.colour});
    }
}

}  // namespace bb
