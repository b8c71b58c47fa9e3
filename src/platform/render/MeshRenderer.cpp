/*
 * Draws one primitive per component and, if asked, a blob shadow beneath it. submit builds the
 * mesh's world matrix once, then takes both the drawn shape and the shadow's place and radius from
 * it.
 */
#include "render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "scene/GameObject.h"
#include "log/Log.h"
#include "render/RenderSystem.h"

namespace bb {

std::span<const EnumEntry> enumEntries(Primitive) {
    // Static because the returned span only points at the array.
    static const EnumEntry entries[] = {{"box", int(Primitive::Box)},
                                        {"sphere", int(Primitive::Sphere)},
                                        {"capsule", int(Primitive::Capsule)},
                                        {"cylinder", int(Primitive::Cylinder)},
                                        {"plane", int(Primitive::Plane)}};
    return entries;
}

void MeshRenderer::setColor(std::string_view property, const Color& value) {
    if (property == "_Color") color = value;
    else log::error("MeshRenderer on ", gameObject().path(), ": no colour property ", property);
}

Color MeshRenderer::getColor(std::string_view property) const {
    // An unknown name is logged, yet the material colour is still returned.
    if (property != "_Color") log::error("MeshRenderer on ", gameObject().path(), ": no colour property ", property);
    return color;
}

glm::mat4 MeshRenderer::meshMatrix() const {
    // Size applies first, then center, then the object's transform, so size does not stretch the
    // offset: with size 2 and center 1, a vertex at 0.5 lands at 2 in local space.
    return glm::scale(glm::translate(transform().localToWorld(), center), size);
}

void MeshRenderer::submit(Renderer& renderer, const RenderSystem& system) {
    const glm::mat4 m = meshMatrix();
    renderer.drawMesh(primitive, m, color.vec());
    if (castShadow) {
        float radius = shadowRadius;
        if (radius <= 0.0f) {
            // The lengths of the X and Z columns are the mesh's world scale on those axes,
            // whatever its rotation.
            const float sx = glm::length(glm::vec3(m[0])), sz = glm::length(glm::vec3(m[2]));
            // For scales 2 and 1 a box gets 0.6 × 2 = 1.2, a sphere 1.32.
            radius = 0.6f * std::max(sx, sz) * (primitive == Primitive::Box || primitive == Primitive::Plane ? 1.0f : 1.1f);
        }
        const glm::vec3 base = transform().position();
        system.drawShadowBelow(renderer, glm::vec3(m[3].x, base.y + 0.05f, m[3].z), radius, 0.6f, base.y);
    }
}

void MeshRenderer::reflect(Reflector& r) {
    RenderComponent::reflect(r);
    r.field("primitive", primitive);
    r.field("size", size);
    r.field("center", center);
    r.field("_Color", color);
    r.field("castShadow", castShadow);
    r.field("shadowRadius", shadowRadius);
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& b) {
    b.op("Show", &MeshRenderer::show);
    b.op("Hide", &MeshRenderer::hide);
}

BB_COMPONENT(MeshRenderer, "MeshRenderer");

}  // namespace bb
