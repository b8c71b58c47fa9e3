#include "render/RigRenderer.h"

#include "scene/GameObject.h"
#include "scene/TypeCast.h"
#include "render/RenderSystem.h"

namespace bb {

namespace {
// The pose in data: "pose": {"hipsOffset": [x, y, z], "upperArmL": [x, y, z], …}.
struct PoseFields {
    Pose& pose;
    void reflect(Reflector& r) {
        r.field("hipsOffset", pose.hipsOffset);
        for (std::size_t i = 0; i < kBoneCount; ++i) r.field(kBoneNames[i], pose.angles[i]);
    }
};

glm::vec4 rgba(const Color& c) { return c.vec(); }
}  // namespace

RigColors RigRenderer::colors() const {
    RigColors c;
    c.skin = rgba(skin);
    c.hair = rgba(hair);
    c.shirt = rgba(shirt);
    c.pants = rgba(pants);
    c.shoes = rgba(shoes);
    c.gloves = rgba(gloves);
    return c;
}

void RigRenderer::follow(Component* source) {
    if (source_.get() == source) return;
    if (!source) pose = drawnPose();
    source_ = source;
}

const Pose& RigRenderer::drawnPose() const {
    // note: the source's pose is kept in `pose` as the source goes, so the rig stays as it was.
    if (const PoseSource* s = componentAs<const PoseSource>(source_.get())) return s->currentPose();
    return pose;
}

glm::mat4 RigRenderer::boneMatrix(Bone bone) const {
    return rigBoneMatrices(drawnPose(), transform().localToWorld())[std::size_t(bone)];
}

void RigRenderer::submit(Renderer& renderer, const RenderSystem& system) {
    const glm::mat4 model = transform().localToWorld();
    const Pose& pose = drawnPose();
    renderer.drawRig(pose, model, colors());
    if (castShadow) {
        const glm::vec3 hips = glm::vec3(rigBoneMatrices(pose, model)[0][3]);
        system.drawShadowBelow(renderer, glm::vec3(hips.x, model[3].y, hips.z), shadowRadius);
    }
}

void RigRenderer::reflect(Reflector& r) {
    RenderComponent::reflect(r);
    PoseFields fields{pose};
    r.field("pose", fields);
    r.field("skin", skin);
    r.field("hair", hair);
    r.field("shirt", shirt);
    r.field("pants", pants);
    r.field("shoes", shoes);
    r.field("gloves", gloves);
    r.field("castShadow", castShadow);
    r.field("shadowRadius", shadowRadius);
}

void RigRenderer::describe(TypeBuilder<RigRenderer>& b) {
    b.op("Show", &RigRenderer::show);
    b.op("Hide", &RigRenderer::hide);
}

BB_COMPONENT(RigRenderer, "RigRenderer");

}  // namespace bb
