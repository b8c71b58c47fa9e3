/*
 * Draws a blob shadow from the object's world matrix and reflects its radius and opacity.
 */
#include "render/BlobShadow.h"

#include "scene/GameObject.h"

namespace bb {

void BlobShadow::submit(Renderer& renderer, const RenderSystem&) {
    const glm::mat4 m = transform().localToWorld();
    // The length of column 0 is the world x scale, whatever the rotation: radius 0.5 at scale 2
    // draws 1.0.
    renderer.drawBlobShadow(glm::vec3(m[3]), radius * glm::length(glm::vec3(m[0])), opacity);
}

void BlobShadow::reflect(Reflector& r) {
    RenderComponent::reflect(r);
    r.field("radius", radius);
    r.field("opacity", opacity);
}

void BlobShadow::describe(TypeBuilder<BlobShadow>& b) {
    b.op("Show", &BlobShadow::show);
    b.op("Hide", &BlobShadow::hide);
}

BB_COMPONENT(BlobShadow, "BlobShadow");

}  // namespace bb
