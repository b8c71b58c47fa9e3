#pragma once
// The base of everything the render system draws from the scene: renderers that can be shown
// and hidden. The render system calls submit once per frame for each active, enabled one.
#include "scene/Component.h"
#include "render/Renderer.h"

namespace bb {

class RenderSystem;

class RenderComponent : public Component {
public:
    /// Shown; a hidden renderer keeps its state and draws nothing.
    bool visible = true;

    void show() { visible = true; }
    void hide() { visible = false; }

    /// Draws this renderer's part of the frame (only called while visible).
    virtual void submit(Renderer& renderer, const RenderSystem& system) = 0;

    void reflect(Reflector& r) override { r.field("visible", visible); }
};

}  // namespace bb
