/*
 * Draws the UI through the renderer's 2D calls. Incoming rectangles, font sizes and outline widths
 * are in screen pixels and are divided by uiScale() on the way in, while measured text is
 * multiplied back on the way out. Sprite names turn into atlas ids, and text anchors into a start
 * point for the run. Nothing is kept between calls except the list of names already reported.
 */
#include "platform/RendererPainter.h"

#include <algorithm>

#include "platform/Log.h"

namespace bb::ui {

namespace {
// Each unknown sprite name is reported once, not every frame.
SpriteId spriteOf(std::string_view name) {
    if (auto id = spriteFromName(name)) return *id;
    // Static, so the list outlives a painter that is built anew each frame.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second)
        log::error("UI: no sprite named \"", name, "\" in the atlas; drawing it white");
    return SpriteId::White;
}

// An anchor counts row by row, three to a row: 5 gives column 2 and row 1, the middle right.
int column(TextAnchor a) { return int(a) % 3; }  // 0 left, 1 centre, 2 right
int row(TextAnchor a) { return int(a) / 3; }     // 0 upper, 1 middle, 2 lower
}  // namespace

bb::UiRect RendererPainter::toReference(const ScreenRect& r) const {
    const float s = renderer_.uiScale();
    return {r.x / s, r.y / s, r.w / s, r.h / s};
}

void RendererPainter::drawRect(const SpriteQuad& q) {
    bb::UiRect rect = toReference(q.rect);
    UiImage image;
    image.sprite = spriteOf(q.sprite);
    image.color = q.color.vec();
    const float amount = std::clamp(q.fillAmount, 0.0f, 1.0f);
    switch (q.fill) {
        case FillMethod::None: break;
        case FillMethod::Horizontal:
            image.fill = bb::FillMethod::Horizontal;
            image.fillAmount = amount;
            image.fillFromRight = q.fillOrigin == 1;
            break;
        case FillMethod::Vertical: {
            const float h = rect.h * amount;
            // With a height of 200 and an amount of 0.25, h is 50 and y moves down by 150, so the
            // lower edge stays put.
            if (q.fillOrigin != 1) rect.y += rect.h - h;  // from the bottom
            rect.h = h;
            break;
        }
        case FillMethod::Radial360:
            image.fill = bb::FillMethod::Radial;
            image.fillAmount = amount;
            break;
    }
    renderer_.drawUiImage(rect, image);
}

void RendererPainter::drawText(const TextRun& run) {
    const float s = renderer_.uiScale();
    const bb::UiRect rect = toReference(run.rect);
    TextStyle style;
    style.size = run.size / s;
    style.color = run.color.vec();
    style.bold = run.bold;
    style.outline = run.outlineWidth / s;
    style.outlineColor = run.outlineColor.vec();
    const int col = column(run.align);
    style.align = col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Centre : TextAlign::Right;
    const float height = renderer_.measureText(run.text, style.size, run.bold).y;
    // x is the rectangle's left edge, centre or right edge for col 0, 1 or 2, to match
    // style.align.
    glm::vec2 at(rect.x + rect.w * 0.5f * float(col), rect.y);
    if (row(run.align) == 1) at.y += (rect.h - height) * 0.5f;
    else if (row(run.align) == 2) at.y += rect.h - height;
    renderer_.drawText(run.text, at, style);
}

glm::vec2 RendererPainter::measureText(std::string_view text, float size, bool bold) {
    const float s = renderer_.uiScale();
    return renderer_.measureText(text, size / s, bold) * s;
}

}  // namespace bb::ui
