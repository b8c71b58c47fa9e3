/*
 * Copies its own colours into the scene's light and the main camera on each activation, so the
 * look activated last wins.
 */
#include "level/SurroundingsLook.h"

#include "render/Camera.h"
#include "render/Light.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"

namespace bb {

void SurroundingsLook::onActivate() {
    // Only the one light found is changed; without a light the sky is still set.
    if (Light* light = gameObject().scene().findObjectOfType<Light>()) {
        light->color = sun;
        light->intensity = intensity;
        light->ambient = ambient;
    }
    if (Camera* camera = Camera::main()) camera->clearColor = sky;
}

void SurroundingsLook::reflect(Reflector& r) {
    r.field("sun", sun);
    r.field("intensity", intensity);
    r.field("ambient", ambient);
    r.field("sky", sky);
}

BB_COMPONENT(SurroundingsLook, "SurroundingsLook");

}  // namespace bb
