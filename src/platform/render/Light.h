#pragma once
// The scene's directional light; it shines along its object's +Z.
#include "scene/Component.h"
#include "render/Renderer.h"

namespace bb {

class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambient{0.42f, 0.45f, 0.52f, 1.0f};  ///< sky light on surfaces facing up

    DirectionalLight directional() const;
    void reflect(Reflector& r) override;
};

}  // namespace bb
