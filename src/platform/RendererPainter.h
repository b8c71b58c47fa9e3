#pragma once
// Paints the UI with the renderer's 2D calls: screen pixels become the renderer's reference
// pixels, sprite names its atlas ids. Use it in a RenderSystem overlay:
//     renderSystem.addOverlay([&](Renderer& r) { ui::RendererPainter p(r); ui::drawUi(scene, p); });
// note: the renderer draws UI quads unrotated and fills only horizontally (from either side)
// and radially (clockwise from the top); a vertical fill is drawn as a shortened rectangle.
#include <set>
#include <string>

#include "platform/Renderer.h"
#include "platform/UiPainter.h"

namespace bb::ui {

class RendererPainter : public UiPainter {
public:
    explicit RendererPainter(Renderer& renderer) : renderer_(renderer) {}

    void drawRect(const SpriteQuad& quad) override;
    void drawText(const TextRun& run) override;
    glm::vec2 measureText(std::string_view text, float size, bool bold) override;

private:
    bb::UiRect toReference(const ScreenRect& r) const;
    Renderer& renderer_;
};

}  // namespace bb::ui
