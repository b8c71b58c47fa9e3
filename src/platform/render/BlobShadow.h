#pragma once
// A soft dark disc lying flat at its object's position (a game component moves it onto the
// ground and scales it; the object's x scale scales the radius).
#include "render/RenderComponent.h"

namespace bb {

class BlobShadow : public RenderComponent {
public:
    float radius = 0.5f;  ///< metres
    float opacity = 0.6f;

    void submit(Renderer& renderer, const RenderSystem& system) override;
    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<BlobShadow>& b);
};

}  // namespace bb
