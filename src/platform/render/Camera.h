#pragma once
// The camera the scene is seen through; it looks along its object's +Z with its +X on the screen's
// right and +Y up (the world is left-handed: looking along world -z, world -x is on the right).
#include "scene/Component.h"
#include "render/Renderer.h"

namespace bb {

class Camera : public Component {
public:
    float fov = 60.0f;  ///< vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 500.0f;
    Color clearColor{0.55f, 0.7f, 0.85f, 1.0f};  ///< also the fog colour
    float fogStart = 40.0f;  ///< metres
    float fogEnd = 160.0f;

    /// The active camera tagged "MainCamera", else the first active camera; null if none.
    static Camera* main();

    CameraView view() const;
    /// Window pixels of a world point for a viewport (z: distance in front; negative behind).
    glm::vec3 worldToScreen(const glm::vec3& world, glm::ivec2 viewport) const;

    void reflect(Reflector& r) override;
};

}  // namespace bb
