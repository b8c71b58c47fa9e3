/*
 * Draws a rig from three things: the body found by name, the pose from drawnPose and the object's
 * world matrix. boneMatrix works from the same three, so anchors match what submit draws. The body
 * is looked up again only when the rig name changes, and without one nothing is drawn.
 */
#include "render/RigRenderer.h"

#include "data/ContentErrors.h"
#include "log/Log.h"
#include "render/RigFile.h"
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
        // Name and angle share the index, so kBoneNames must stay in the order of pose.angles.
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
    // Copied before source_ changes, since drawnPose still has to reach the old source.
    if (!source) pose = drawnPose();
    source_ = source;
}

const Pose& RigRenderer::drawnPose() const {
    // note: the source's pose is kept in `pose` as the source goes, so the rig stays as it was.
    if (const PoseSource* s = componentAs<const PoseSource>(source_.get())) return s->currentPose();
    return pose;
}

const Rig* RigRenderer::body() const {
    if (!bodyRead_ || bodyName_ != rig) {
        // Flag and name are set before the lookup, so a rig that fails is reported once and not on
        // every draw.
        bodyRead_ = true;
        bodyName_ = rig;
        std::string error;
        body_ = findRig(rig, &error);
        if (!body_)
            ContentErrors::report(log::concat("RigRenderer on ", gameObject().path(), ": rig \"", rig,
                                              "\" could not be loaded: ", error));
    }
    return body_.get();
}

glm::mat4 RigRenderer::boneMatrix(Bone bone) const {
    const glm::mat4 model = transform().localToWorld();
    const Rig* drawn = body();
    return drawn ? rigBoneMatrix(*drawn, drawnPose(), model, bone) : model;
}

// The result is dropped: the call loads the body early, so faults show at creation and not at the
// first draw.
void RigRenderer::onCreate() { body(); }

void RigRenderer::submit(Renderer& renderer, const RenderSystem& system) {
    const Rig* drawn = body();
    if (!drawn) return;
    const glm::mat4 model = transform().localToWorld();
    const Pose& pose = drawnPose();
    renderer.drawRig(*drawn, pose, model, colors());
    if (castShadow) {
        const glm::vec3 hips = glm::vec3(rigBoneMatrices(*drawn, pose, model).front()[3]);  // the root
        // The shadow follows the root sideways but keeps the object's height: an object at [0, 0,
        // 0] with its root at [0.4, 0.98, 0] passes [0.4, 0, 0].
        system.drawShadowBelow(renderer, glm::vec3(hips.x, model[3].y, hips.z), shadowRadius);
    }
}

void RigRenderer::reflect(Reflector& r) {
    RenderComponent::reflect(r);
    r.field("rig", rig);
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
