/*
 * Rebuilds the shadow each frame from a single downward ray, which decides its visibility,
 * position, size and optional tilt. Without a bone to follow, the shadow is left as it was.
 */
#include "actors/SimpleBlobShadow.h"

#include <glm/gtc/quaternion.hpp>

#include "base/LayerNames.h"
#include "physics/Physics.h"
#include "render/BlobShadow.h"

namespace bb {

void SimpleBlobShadow::onFrame() {
    if (!FollowBone) return;
    const glm::vec3 bone = FollowBone->transform().position();
    const auto hit = Physics::raycast(bone, glm::vec3(0, -1, 0), rayDist, GroundLayerMask, QueryTriggers::Ignore);
    auto* mesh = gameObject().getComponent<BlobShadow>();
    // Set before the early return, so the shadow hides over a gap and comes back once ground is
    // found again.
    if (mesh) mesh->setEnabled(hit.has_value());
    if (!hit) return;
    transform().setPosition(hit->point + glm::vec3(0, Yoffset, 0));
    // With size 1 and DistanceScale 2, a bone 1 m up gives 1 + 1/2 = 1.5. DistanceScale must not
    // be 0.
    const float scale = BlobShadowSize + (bone.y - hit->point.y) / DistanceScale;
    transform().localScale = glm::vec3(scale);
    if (followTerrainRotation)
        transform().setRotation(glm::quat(glm::vec3(0, 1, 0), glm::normalize(hit->normal)));
}

void SimpleBlobShadow::reflect(Reflector& r) {
    r.field("FollowBone", FollowBone);
    r.field("BlobShadowSize", BlobShadowSize);
    r.field("DistanceScale", DistanceScale);
    r.field("Yoffset", Yoffset);
    reflectLayerMask(r, "GroundLayerMask", GroundLayerMask);
    r.field("followTerrainRotation", followTerrainRotation);
    r.field("rayDist", rayDist);
}

BB_COMPONENT(SimpleBlobShadow, "SimpleBlobShadow");

}  // namespace bb
