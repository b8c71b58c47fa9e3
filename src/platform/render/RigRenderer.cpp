#include "render/RigRenderer.h"

#include "scene/GameObject.h"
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

glm::mat4 RigRenderer::boneMatrix(Bone bone) const {
    return rigBoneMatrices(pose, transform().localToWorld())[std::size_t(bone)];
}

void RigRenderer::submit(Renderer& renderer, const RenderSystem& system) {
    const glm::mat4 model = transform().localToWorld();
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

BB_COMPONENT(RigRenderer);

}  // namespace bb
