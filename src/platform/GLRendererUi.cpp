// The UI half of the GL renderer: images and text as one batch of quads in window pixels.
#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/GLGpu.h"
#include "platform/SpriteAtlas.h"

namespace bb {

// Adds one rectangle as two triangles, a-b-c and a-c-d, that share the diagonal from p0 to p1.
// Position, texture and local coordinates vary by corner; the rest is the same on all six
// vertices. As the callers fill it, params holds 0 for an image or 1 for text, the radial fill
// amount or -1 for none, the corner radius in window pixels, and the outline width.
void GLRenderer::pushUiQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color,
                            glm::vec2 local0, glm::vec2 local1, glm::vec2 size, glm::vec4 params,
                            glm::vec4 outline) {
    const UiVertex a{p0, uv0, color, local0, size, params, outline};
    const UiVertex b{{p1.x, p0.y}, {uv1.x, uv0.y}, color, {local1.x, local0.y}, size, params, outline};
    const UiVertex c{p1, uv1, color, local1, size, params, outline};
    const UiVertex d{{p0.x, p1.y}, {uv0.x, uv1.y}, color, {local0.x, local1.y}, size, params, outline};
    ui_.insert(ui_.end(), {a, b, c, a, c, d});
}

void GLRenderer::onUiImage(const UiRect& rect, const UiImage& image) {
    if (rect.w <= 0.0f || rect.h <= 0.0f || image.color.a <= 0.0f) return;
    const float scale = uiScale();
    const glm::vec2 p0 = glm::vec2(rect.x, rect.y) * scale;
    const glm::vec2 size = glm::vec2(rect.w, rect.h) * scale;
    const SpriteUv uv = spriteUv(image.sprite);
    float radial = -1.0f;
    glm::vec2 from(0.0f), to(1.0f);  // the visible part, 0..1 across the image
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fill == FillMethod::Horizontal) {
        if (amount <= 0.0f) return;
        // A horizontal fill cuts the quad and its texture range alike, so the picture is cropped,
        // not squeezed. An amount of 0.25 from the right gives from.x = 0.75: an image 200 wide
        // covers 150 to 200.
        if (image.fillFromRight) from.x = 1.0f - amount;
        else to.x = amount;
    } else if (image.fill == FillMethod::Radial) {
        if (amount <= 0.0f) return;
        // A radial fill keeps the whole quad and hands the amount on in params.
        radial = amount;
    }
    const glm::vec2 uvSpan = uv.uv1 - uv.uv0;
    pushUiQuad(p0 + size * from, p0 + size * to, uv.uv0 + uvSpan * from, uv.uv0 + uvSpan * to, image.color, from, to,
               size, {0.0f, radial, std::max(image.cornerRadius, 0.0f) * scale, 0.0f}, glm::vec4(0.0f));
}

void GLRenderer::onText(std::string_view text, glm::vec2 position, const TextStyle& style) {
    if (style.size <= 0.0f) return;
    const Font& f = font(style.bold);
    const float scale = uiScale();
    const float glyphScale = style.size / Font::kBakeSize;  // baked pixels → reference pixels
    // Dividing by glyphScale turns the outline into baked pixels, and the factor after it into
    // distance units, capped at 0.45. At half the baked size, an outline of 2 spans 4 baked
    // pixels.
    const float outline = std::min(style.outline / glyphScale * Font::kDistancePerPixel, 0.45f);
    const glm::vec4 params(1.0f, -1.0f, 0.0f, std::max(outline, 0.0f));
    // The given y is the top of the first line; each baseline lies one ascent below its line's
    // top.
    float top = position.y;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? end : end - start);
        float x = position.x;
        if (style.align != TextAlign::Left) {
            const float width = f.lineWidth(line, style.size);
            x -= style.align == TextAlign::Centre ? width * 0.5f : width;
        }
        const float baseline = top + f.ascent(style.size);
        std::size_t i = 0;
        // A code point of 0 marks the end of the line. One character is read ahead because the
        // advance takes the pair.
        char32_t c = i < line.size() ? nextCodepoint(line, i) : 0;
        while (c) {
            const char32_t next = i < line.size() ? nextCodepoint(line, i) : 0;
            // A glyph without width, or a missing one, draws nothing, yet x still advances below.
            if (const Font::Glyph* g = f.glyph(c); g && g->size.x > 0.0f) {
                const glm::vec2 p0 = glm::vec2(x, baseline) + g->offset * glyphScale;
                const glm::vec2 p1 = p0 + g->size * glyphScale;
                // Layout runs in reference pixels; the window scale is applied only here.
                pushUiQuad(p0 * scale, p1 * scale, g->uv0, g->uv1, style.color, {0, 0}, {1, 1}, (p1 - p0) * scale,
                           params, style.outlineColor);
            }
            x += f.advance(c, next, style.size);
            c = next;
        }
        if (end == std::string_view::npos) break;
        top += f.lineSpacing(style.size);
        start = end + 1;
    }
}

// Draws the batch in one call and in the order it was filled, so later quads cover earlier ones.
void GLRenderer::drawUi() {
    if (ui_.empty()) return;
    Gpu& g = *gpu_;
    glUseProgram(g.uiProgram);
    const glm::vec2 screen(frameView().viewport);
    glUniform2fv(g.uniform(g.uiProgram, "uScreen"), 1, glm::value_ptr(screen));
    glUniform1i(g.uniform(g.uiProgram, "uSprites"), 0);
    glUniform1i(g.uniform(g.uiProgram, "uFont"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.spriteTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, g.fontTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(g.uiVao);
    upload(g.uiBuffer, g.uiCapacity, ui_.data(), ui_.size() * sizeof(UiVertex));
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so coverage adds up properly: 0.5 over 0.5 gives
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(ui_.size()));
    ++stats_.drawCalls;
}

}  // namespace bb
