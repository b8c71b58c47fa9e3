/*
 * Picks the camera a frame is seen through and packs its transform and fields into a CameraView.
 * worldToScreen builds on view(), so its projection uses that same position, rotation and clip
 * planes.
 */
#include "render/Camera.h"

#include "scene/Engine.h"
#include "scene/GameObject.h"

namespace bb {

Camera* Camera::main() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : engine->scene().findObjectsOfType<Camera>()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->gameObject().compareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fov = fov;
    v.nearPlane = nearPlane;
    v.farPlane = farPlane;
    v.clearColor = clearColor.vec();
    return v;
}

glm::vec3 Camera::worldToScreen(const glm::vec3& world, glm::ivec2 viewport) const {
    const CameraView v = view();
    const glm::vec4 clip = v.projection(float(viewport.x) / float(std::max(viewport.y, 1))) * v.view() * glm::vec4(world, 1);
    // Keeps the divide finite for a point level with the camera; z returns the unclamped w.
    const glm::vec2 ndc = glm::vec2(clip) / (std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f);
    // NDC y runs up but window y runs down, hence the flip: in an 800 × 600 viewport, ndc (0.5,
    // 0.5) lands at (600, 150).
    return {(ndc.x * 0.5f + 0.5f) * float(viewport.x), (0.5f - ndc.y * 0.5f) * float(viewport.y), clip.w};
}

void Camera::reflect(Reflector& r) {
    r.field("fov", fov);
    r.field("nearPlane", nearPlane);
    r.field("farPlane", farPlane);
    r.field("clearColor", clearColor);
    r.field("fogStart", fogStart);
    r.field("fogEnd", fogEnd);
}

BB_COMPONENT(Camera, "Camera");

}  // namespace bb
