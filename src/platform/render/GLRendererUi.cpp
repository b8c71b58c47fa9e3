// The UI half of the GL renderer: sprites and text as one batch of quads in window pixels.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "render/GLGpu.h"
#include "render/SpriteAtlas.h"

namespace bb {

namespace {
// Counter-clockwise on screen is clockwise in window pixels (y grows downwards).
glm::vec2 turnOf(float degrees) {
    // Cosine and sine are worked out once per element, so turning the corners of its quads costs
    // only multiplications.
    const float a = glm::radians(degrees);
    return {std::cos(a), std::sin(a)};
}

// With y growing downwards, the signs make a positive angle turn counter-clockwise on screen: at
// 90 degrees turn is (0, 1), and an offset of (1, 0) to the right becomes (0, -1), which is up.
glm::vec2 rotate(glm::vec2 p, glm::vec2 pivot, glm::vec2 turn) {
    const glm::vec2 d = p - pivot;
    return pivot + glm::vec2(turn.x * d.x + turn.y * d.y, -turn.y * d.x + turn.x * d.y);
}

// Where a radial sweep starts, in turns clockwise from the top.
float radialStart(int origin) {
    switch (origin) {
        case 1: return 0.25f;  // right
        case 2: return 0.0f;   // top
        case 3: return 0.75f;  // left
        default: return 0.5f;  // bottom
    }
}
}  // namespace

void GLRenderer::pushUiQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color,
                            glm::vec2 local0, glm::vec2 local1, glm::vec2 size, glm::vec4 params,
                            glm::vec4 outline, glm::vec2 pivot, glm::vec2 turn) {
    // Quads with no turn keep their exact pixel positions, with no rounding from the trip through
    // the pivot.
    const auto at = [&](glm::vec2 p) { return turn.y == 0.0f ? p : rotate(p, pivot, turn); };
    const UiVertex a{at(p0), uv0, color, local0, size, params, outline};
    const UiVertex b{at({p1.x, p0.y}), {uv1.x, uv0.y}, color, {local1.x, local0.y}, size, params, outline};
    const UiVertex c{at(p1), uv1, color, local1, size, params, outline};
    const UiVertex d{at({p0.x, p1.y}), {uv0.x, uv1.y}, color, {local0.x, local1.y}, size, params, outline};
    // Two triangles share the diagonal a to c. The corners are written out in full because drawUi
    // draws without an index buffer.
    ui_.insert(ui_.end(), {a, b, c, a, c, d});
    // The kind follows from params alone, so callers must keep to its encoding: a radial fill of
    // -1 and a corner radius of 0 select the cheap Sprite program, and any other value there needs
    // Shape.
    const UiKind kind = params.x >= 0.5f ? (params.w > 0.0f ? UiKind::OutlinedText : UiKind::Text)
                        : (params.y >= 0.0f || params.z > 0.0f) ? UiKind::Shape
                                                                : UiKind::Sprite;
    // Only the last run may grow. Merging with an earlier run of the same kind would draw this
    // quad beneath elements submitted in between. Counts are in vertices, six to a quad.
    if (!uiRuns_.empty() && uiRuns_.back().kind == kind) uiRuns_.back().count += 6;
    else uiRuns_.push_back({kind, ui_.size() - 6, 6});
}

void GLRenderer::onSprite(const SpriteDraw& s) {
    if (s.rect.w <= 0.0f || s.rect.h <= 0.0f || s.color.a <= 0.0f) return;
    const glm::vec2 p0(s.rect.x, s.rect.y), size(s.rect.w, s.rect.h);
    const SpriteUv uv = spriteUv(s.sprite);
    const float amount = std::clamp(s.fillAmount, 0.0f, 1.0f);
    float radial = -1.0f;
    // Linear fills cut the quad itself, while a radial fill keeps it whole and leaves the cut to
    // the fragment shader. With Horizontal, origin 1 and amount 0.25, from.x is 0.75, so a 200
    // pixel wide image shows only its rightmost 50 pixels.
    glm::vec2 from(0.0f), to(1.0f);  // the visible part, 0..1 across the image (y down)
    switch (s.fill) {
        case FillMethod::None: break;
        case FillMethod::Horizontal:
            if (s.fillOrigin == 1) from.x = 1.0f - amount;
            else to.x = amount;
            break;
        case FillMethod::Vertical:
            if (s.fillOrigin == 1) to.y = amount;
            else from.y = 1.0f - amount;
            break;
        case FillMethod::Radial360: radial = amount; break;
    }
    if (s.fill != FillMethod::None && amount <= 0.0f) return;
    const glm::vec2 uvSpan = uv.uv1 - uv.uv0;
    // Position, uv and local coordinates are cut by the same fractions, so the picture is cropped,
    // not squeezed. The full size and the centre of the full rect go along, so rounded corners and
    // rotation still refer to the whole image.
    pushUiQuad(p0 + size * from, p0 + size * to, uv.uv0 + uvSpan * from, uv.uv0 + uvSpan * to, s.color, from, to,
               size, {0.0f, radial, std::max(s.cornerRadius, 0.0f), 0.0f},
               {radialStart(s.fillOrigin), s.fillClockwise ? 1.0f : -1.0f, 0.0f, 0.0f}, p0 + size * 0.5f,
               turnOf(s.rotation));
}

void GLRenderer::onText(const TextDraw& t) {
    if (t.size <= 0.0f) return;
    const Font& f = font(t.bold);
    const float glyphScale = t.size / Font::kBakeSize;  // baked pixels → window pixels
    // The outline goes from window pixels to baked pixels and then to distance-field units: 2
    // pixels at a glyphScale of 0.5 are 4 baked pixels. The cap of 0.45 keeps the shader's outer
    // edge, 0.5 minus this value, above zero.
    const float outline = std::min(t.outline / glyphScale * Font::kDistancePerPixel, 0.45f);
    const glm::vec4 params(1.0f, -1.0f, 0.0f, std::max(outline, 0.0f));
    // The anchor counts row by row, three to a row: 5 gives column 2 and row 1, which is right and
    // middle.
    const int column = int(t.anchor) % 3, row = int(t.anchor) / 3;  // left/centre/right, upper/middle/lower
    const float blockHeight = f.measure(t.text, t.size).y;
    float top = t.rect.y + (row == 0 ? 0.0f : row == 1 ? (t.rect.h - blockHeight) * 0.5f : t.rect.h - blockHeight);
    // All glyphs turn about the centre of the rect, so the lines rotate together as one block.
    const glm::vec2 pivot = t.rect.center();
    const glm::vec2 turn = turnOf(t.rotation);
    eachLine(t.text, [&](std::string_view line) {
        float x = t.rect.x;
        if (column != 0) {
            const float width = f.lineWidth(line, t.size);
            x += column == 1 ? (t.rect.w - width) * 0.5f : t.rect.w - width;
        }
        const float baseline = top + f.ascent(t.size);
        eachCodepoint(line, [&](char32_t c, char32_t next) {
            // Glyphs without an area, or missing from the font, add no quad, but the pen still
            // advances below.
            if (const Font::Glyph* g = f.glyph(c); g && g->size.x > 0.0f) {
                const glm::vec2 p0 = glm::vec2(x, baseline) + g->offset * glyphScale;
                const glm::vec2 p1 = p0 + g->size * glyphScale;
                pushUiQuad(p0, p1, g->uv0, g->uv1, t.color, {0, 0}, {1, 1}, p1 - p0, params, t.outlineColor, pivot, turn);
            }
            x += f.advance(c, next, t.size);
        });
        top += f.lineSpacing(t.size);
    });
}

void GLRenderer::drawUi() {
    if (ui_.empty()) return;
    Gpu& g = *gpu_;
    const glm::vec2 screen(frameView().viewport);
    // Uniforms belong to a program, so each one is set up while bound. The test for text relies on
    // both text kinds coming last in UiKind, and uiPrograms must follow the same order.
    for (int k = 0; k < kUiKinds; ++k) {
        const GLuint program = g.uiPrograms[std::size_t(k)];
        glUseProgram(program);
        glUniform2fv(g.uniform(program, "uScreen"), 1, glm::value_ptr(screen));
        const bool text = k >= int(UiKind::Text);
        glUniform1i(g.uniform(program, text ? "uFont" : "uSprites"), text ? 1 : 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.spriteTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.fontTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.uiVao);
    upload(g.uiBuffer, g.uiCapacity, ui_.data(), ui_.size() * sizeof(UiVertex));
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up properly: a half transparent quad
    // over an opaque pixel leaves 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // In drawing order: a program switch only where the kind of element changes.
    GLuint current = 0;
    for (const UiRun& run : uiRuns_) {
        const GLuint program = g.uiPrograms[std::size_t(run.kind)];
        if (program != current) glUseProgram(current = program);
        glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
        ++stats_.drawCalls;
    }
}

}  // namespace bb
