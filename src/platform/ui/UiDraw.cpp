/*
 * Turns the scene's images and texts into painter calls in screen pixels. drawUi walks the objects
 * in the order forEachUiObject gives, finds each object's outline first and hands it with the
 * geometry to drawImage or drawText. The painter receives things back to front, so call order
 * decides what covers what; the selection frame comes last to lie on top.
 */
#include "ui/UiDraw.h"

#include <algorithm>
#include <cmath>

#include "scene/GameObject.h"
#include "ui/Canvas.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/Outline.h"
#include "ui/Text.h"
#include "ui/UiPainter.h"
#include "ui/RectTransform.h"

namespace bb::ui {

namespace {
void drawImage(const Image& image, const UiGeometry& g, const Outline* outline,
               UiPainter& painter) {
    SpriteQuad q;
    q.rect = g.screenRect();
    q.rotation = g.screenRotation();
    q.sprite = image.sprite;
    q.fill = image.fillMethod;
    q.fillAmount = image.clampedFill();
    q.fillOrigin = image.fillOrigin;
    q.fillClockwise = image.fillClockwise;
    // An image filled to nothing returns here, before its outline copies could show.
    if (q.fill != FillMethod::None && q.fillAmount <= 0) return;
    if (outline && outline->isActiveAndEnabled()) {
        SpriteQuad copy = q;
        copy.color = outline->effectColor;
        // The outline fades with the image: alpha 0.5 on both gives 0.25.
        copy.color.a *= image.drawColor().a;
        const float s = g.screenScale();
        const glm::vec2 d = outline->effectDistance * s;
        // Four copies of the same sprite, shifted diagonally and drawn before the image, so only
        // their edges show around it. A distance of (2, 2) at scale 1.5 shifts them 3 px each way.
        for (const glm::vec2 offset : {glm::vec2(d.x, -d.y), glm::vec2(d.x, d.y),
                                       glm::vec2(-d.x, -d.y), glm::vec2(-d.x, d.y)}) {
            copy.rect.x = q.rect.x + offset.x;
            copy.rect.y = q.rect.y + offset.y;
            painter.drawRect(copy);
        }
    }
    q.color = image.drawColor();
    painter.drawRect(q);
}

void drawText(const Text& text, const UiGeometry& g, const Outline* outline, UiPainter& painter) {
    if (text.text.empty()) return;
    TextRun run;
    run.rect = g.screenRect();
    run.rotation = g.screenRotation();
    // A view into the component's string, not a copy, so it holds only while that string is
    // unchanged.
    run.text = text.text;
    run.size = text.fontSize * g.screenScale();
    run.bold = text.bold;
    run.color = text.drawColor();
    run.align = text.alignment;
    if (outline && outline->isActiveAndEnabled()) {
        run.outlineColor = outline->effectColor;
        // A text run takes one width, so the larger axis counts: (2, -3) at scale 2 gives 6 px.
        run.outlineWidth = std::max(std::abs(outline->effectDistance.x),
                                    std::abs(outline->effectDistance.y)) *
                           g.screenScale();
    }
    painter.drawText(run);
}

// The mark of a selection made with keys or the gamepad: a bright frame around the control.
void drawSelectionMark(UiPainter& painter) {
    GameObject* selected = EventSystem::shownSelection();
    // A selected control that cannot be reached, for instance under a panel, gets no frame.
    if (!selected || !Canvas::reachable(*selected)) return;
    const UiGeometry g = uiGeometry(*selected);
    const ScreenRect r = g.screenRect();
    // The floor of 2 px keeps the frame visible in small windows: at scale 0.2 five units would be
    // 1 px.
    const float gap = 4.0f * g.screenScale(), width = std::max(2.0f, 5.0f * g.screenScale());
    SpriteQuad bar;
    bar.sprite = "white";
    bar.color = Color{1.0f, 0.92f, 0.45f, 1.0f};
    // The frame's outer edge: at scale 1 a control at x 100, 200 wide, gives x0 91 and w 218.
    const float x0 = r.x - gap - width, y0 = r.y - gap - width, w = r.w + 2 * (gap + width), h = r.h + 2 * (gap + width);
    // Top, bottom, left and right bars. They overlap at the corners, which does not show because
    // the colour is opaque.
    for (const ScreenRect edge : {ScreenRect{x0, y0, w, width}, ScreenRect{x0, y0 + h - width, w, width},
                                  ScreenRect{x0, y0, width, h}, ScreenRect{x0 + w - width, y0, width, h}}) {
        bar.rect = edge;
        painter.drawRect(bar);
    }
}
}  // namespace

void drawUi(const Scene& scene, UiPainter& painter) {
    forEachUiObject(scene, [&painter](GameObject& o, const UiGeometry& g) {
        const Outline* outline = nullptr;
        // A pass of its own, since the outline may come after the image or text in the component
        // list. With several outlines the last one is used.
        for (auto& c : o.components())
            if (auto* out = componentAs<const Outline>(c.get())) outline = out;
        for (auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* image = componentAs<const Image>(c.get())) drawImage(*image, g, outline, painter);
            else if (auto* text = componentAs<const Text>(c.get())) drawText(*text, g, outline, painter);
        }
    });
    drawSelectionMark(painter);
}

}  // namespace bb::ui
