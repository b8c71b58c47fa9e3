/*
 * Packs the light's colours, intensity and its object's forward axis into the record a renderer
 * takes; the alpha of both colours is dropped.
 */
#include "render/Light.h"

#include "scene/GameObject.h"

namespace bb {

DirectionalLight Light::directional() const {
    DirectionalLight l;
    l.direction = transform().forward();
    l.color = glm::vec3(color.r, color.g, color.b);
    l.intensity = intensity;
    l.ambient = glm::vec3(ambient.r, ambient.g, ambient.b);
    return l;
}

void Light::reflect(Reflector& r) {
    r.field("color", color);
    r.field("intensity", intensity);
    r.field("ambient", ambient);
}

BB_COMPONENT(Light, "Light");

}  // namespace bb
