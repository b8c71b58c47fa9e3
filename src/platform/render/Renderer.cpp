/*
 * Implements the part of drawing that does not depend on the backend: the public calls count what
 * is submitted, convert it where needed and pass it to the on... hooks a derived renderer
 * supplies. beginFrame must come first, since it stores the viewport that the UI scale is worked
 * out from. Calls in reference pixels are scaled here, while the toolkit's quads and text runs
 * arrive in window pixels and are passed on unscaled. A screenshot reads the drawn frame back and
 * writes it as PNG.
 */
#include "render/Renderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
#include <optional>
#include <glm/gtc/matrix_transform.hpp>

#include "log/Log.h"

namespace bb {

namespace {
const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

glm::mat4 CameraView::view() const {
    // Eye space is GL's: x right, y up, looking along -z. The camera's own +X, +Y and +Z become
    // eye x, y and -z, so its +X lands on the screen's right.
    const glm::mat3 axes = glm::mat3_cast(glm::normalize(rotation));
    glm::mat4 v(1.0f);
    for (int i = 0; i < 3; ++i) {
        // The camera's axes fill the rows, not the columns: the transpose of a rotation is its
        // inverse, which takes world directions into eye space.
        v[i][0] = axes[0][i];
        v[i][1] = axes[1][i];
        v[i][2] = -axes[2][i];
    }
    // With w = 0 only the rotation applies. For the default camera at (0, 2, -10) this gives (0,
    // 2, 10), so the world origin lands at (0, -2, -10), in front of the eye.
    const glm::vec3 eye = glm::vec3(v * glm::vec4(position, 0.0f));
    v[3] = glm::vec4(-eye, 1.0f);
    return v;
}

glm::mat4 CameraView::projection(float aspect) const {
    // The limits keep the matrix finite for odd settings: an fov of 0 becomes 1 degree, and a far
    // plane level with the near one moves 1 mm beyond it.
    return glm::perspective(glm::radians(std::clamp(fov, 1.0f, 179.0f)), std::max(aspect, 1e-3f),
                            std::max(nearPlane, 1e-4f), std::max(farPlane, nearPlane + 1e-3f));
}

glm::u8vec4 RgbaImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
    const std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Renderer::Renderer()
    : regular_(std::make_unique<Font>(kRegularFont)), bold_(std::make_unique<Font>(kBoldFont)) {}

// The smaller ratio wins, so the whole reference area fits: 1920×1080 gives 1.5, while 1600×720
// gives min(1.25, 1) = 1 and leaves extra width. The floor of one pixel keeps the scale above zero
// for the callers that divide by it.
float Renderer::uiScale() const {
    const glm::vec2 size = glm::max(glm::vec2(view_.viewport), glm::vec2(1.0f));
    return std::min(size.x / kUiReference.x, size.y / kUiReference.y);
}

void Renderer::beginFrame(const FrameView& view) {
    view_ = view;
    view_.viewport = glm::max(view_.viewport, glm::ivec2(1));
    stats_ = RenderStats{};
    onBegin(view_);
}

void Renderer::drawMesh(Primitive primitive, const glm::mat4& model, const glm::vec4& color) {
    ++stats_.meshes;
    onMesh(primitive, model, color);
}

void Renderer::drawBlobShadow(const glm::vec3& groundPoint, float radius, float opacity) {
    ++stats_.shadows;
    onShadow(groundPoint, radius, opacity);
}

void Renderer::drawParticle(const Particle& particle) {
    ++stats_.particles;
    onParticle(particle);
}

void Renderer::drawRig(const Rig& rig, const Pose& pose, const glm::mat4& model, const RigColors& colors) {
    ++stats_.rigs;
    // buildRigPieces appends, so the last rig's pieces must go first; clearing keeps the capacity
    // for reuse. Each piece goes through drawMesh and so also counts as a mesh.
    rigScratch_.clear();
    buildRigPieces(rig, pose, model, rigScratch_);
    for (const RigPiece& piece : rigScratch_) drawMesh(piece.primitive, piece.model, colors.of(piece.part));
}

void Renderer::drawUiRect(const ScreenRect& rect, const glm::vec4& color, float cornerRadius) {
    UiImage image;
    image.color = color;
    image.cornerRadius = cornerRadius;
    drawUiImage(rect, image);
}

void Renderer::drawUiImage(const ScreenRect& rect, const UiImage& image) {
    const float s = uiScale();
    ++stats_.uiQuads;
    onSprite({{rect.x * s, rect.y * s, rect.w * s, rect.h * s}, image.rotation, image.sprite, image.color, image.fill,
              image.fillAmount, image.fillOrigin, image.fillClockwise, image.cornerRadius * s});
}

void Renderer::drawText(std::string_view text, glm::vec2 position, const TextStyle& style) {
    if (text.empty()) return;
    ++stats_.textRuns;
    const float s = uiScale();
    const TextAnchor anchor = style.align == TextAlign::Left     ? TextAnchor::UpperLeft
                              : style.align == TextAlign::Centre ? TextAnchor::UpperCenter
                                                                 : TextAnchor::UpperRight;
    // The rectangle has no size: it is just the point that the anchor lays the text out from.
    onText({{position.x * s, position.y * s, 0, 0}, 0, text, style.size * s, style.bold, style.color, anchor,
            style.outlineColor, style.outline * s});
}

void Renderer::drawRect(const SpriteQuad& quad) {
    std::optional<SpriteId> sprite = spriteFromName(quad.sprite);
    if (!sprite) {
        // insert reports true only for a name not seen before, which limits the log to one line
        // per name.
        if (unknownSprites_.insert(std::string(quad.sprite)).second)
            log::error("renderer: no sprite named \"", quad.sprite, "\" in the atlas");
        sprite = SpriteId::White;
    }
    // A rounded rectangle keeps round corners at any aspect when the shader cuts them.
    float corner = 0.0f;
    if (*sprite == SpriteId::RoundedRect) {
        sprite = SpriteId::White;
        // A quarter of the shorter side, so a 200×80 quad gets a radius of 20.
        corner = std::min(quad.rect.w, quad.rect.h) * 0.25f;
    }
    ++stats_.uiQuads;
    onSprite({quad.rect, quad.rotation, *sprite, quad.color.vec(), quad.fill, quad.fillAmount, quad.fillOrigin,
              quad.fillClockwise, corner});
}

void Renderer::drawText(const TextRun& run) {
    if (run.text.empty()) return;
    ++stats_.textRuns;
    onText({run.rect, run.rotation, run.text, run.size, run.bold, run.color.vec(), run.align, run.outlineColor.vec(),
            run.outlineColor.a > 0 ? run.outlineWidth : 0.0f});
}

glm::vec2 Renderer::measureText(std::string_view text, float size, bool bold) {
    return font(bold).measure(text, size);
}

void Renderer::endFrame() { onEnd(); }

bool Renderer::screenshot(const std::string& path) {
    const RgbaImage image = readFrame();
    if (image.width <= 0 || image.height <= 0) {
        log::error("screenshot: no drawn frame to write to ", path);
        return false;
    }
    // Encoded in memory and written here, so that a short write (a full disk) is seen: stb's
    // own file writer does not check it.
    std::vector<unsigned char> png;
    // The encoder may deliver the file in several chunks, so each is appended. Its result is not
    // read here; a failure shows as an empty buffer below.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto* png = static_cast<std::vector<unsigned char>*>(out);
            auto* bytes = static_cast<unsigned char*>(data);
            png->insert(png->end(), bytes, bytes + size);
        },
        &png, image.width, image.height, 4, image.pixels.data(), image.width * 4);
    // With nothing encoded the file is never opened, so an existing picture at that path is not
    // truncated.
    std::FILE* file = png.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    if (!file) {
        log::error("screenshot: cannot write ", path, ": ", png.empty() ? "the image cannot be encoded" : std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // Saved at once because fclose may overwrite errno. The close is checked too: buffered bytes
    // may reach the disk only then, so a full disk can first show there.
    const int writeError = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        log::error("screenshot: cannot write ", path, ": ", std::strerror(written ? errno : writeError));
        return false;
    }
    log::info("screenshot: wrote ", path, " (", image.width, "x", image.height, ")");
    return true;
}

}  // namespace bb
