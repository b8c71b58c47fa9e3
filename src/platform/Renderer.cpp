/*
 * Front end for drawing a frame: draw calls are counted in the frame's statistics and passed on to
 * hooks such as onMesh and onText, which do the actual output. beginFrame stores the view and
 * resets the counters, so it must come before the frame's draw calls, and endFrame closes it. Rigs
 * and plain rectangles are first turned into simpler draws, and a screenshot reads the frame back
 * and writes it as a PNG.
 */
#include "platform/Renderer.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Log.h"

namespace bb {

namespace {
const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

// The camera looks along its local +Z axis.
glm::mat4 CameraView::view() const {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    return glm::lookAt(position, position + forward, up);
}

// The limits keep the matrix finite for odd settings. A far plane of 0.1 behind a near plane of
// 0.3 becomes 0.301.
glm::mat4 CameraView::projection(float aspect) const {
    return glm::perspective(glm::radians(std::clamp(fov, 1.0f, 179.0f)), std::max(aspect, 1e-3f),
                            std::max(nearPlane, 1e-4f), std::max(farPlane, nearPlane + 1e-3f));
}

glm::u8vec4 Image::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
    // Four bytes per pixel, row by row: (2, 1) in an image 10 wide starts at byte 48.
    const std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Renderer::Renderer()
    : regular_(std::make_unique<Font>(kRegularFont)), bold_(std::make_unique<Font>(kBoldFont)) {}

// The smaller ratio is used so that the reference layout fits both ways: half the reference width
// at full height gives 0.5.
float Renderer::uiScale() const {
    const glm::vec2 size = glm::max(glm::vec2(view_.viewport), glm::vec2(1.0f));
    return std::min(size.x / kUiReference.x, size.y / kUiReference.y);
}

void Renderer::beginFrame(const FrameView& view) {
    view_ = view;
    // A minimised window may report a size of 0; at least 1 avoids empty viewports and division by
    // zero.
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

void Renderer::drawRig(const Pose& pose, const glm::mat4& model, const RigColors& colors) {
    ++stats_.rigs;
    rigScratch_.clear();
    buildRigPieces(pose, model, rigScratch_);
    // The pieces go through drawMesh, so a rig also adds to the mesh count.
    for (const RigPiece& piece : rigScratch_) drawMesh(piece.primitive, piece.model, colors.of(piece.part));
}

void Renderer::drawUiRect(const UiRect& rect, const glm::vec4& color, float cornerRadius) {
    UiImage image;
    image.color = color;
    image.cornerRadius = cornerRadius;
    drawUiImage(rect, image);
}

void Renderer::drawUiImage(const UiRect& rect, const UiImage& image) {
    ++stats_.uiQuads;
    onUiImage(rect, image);
}

// Empty text is neither counted nor passed on.
void Renderer::drawText(std::string_view text, glm::vec2 position, const TextStyle& style) {
    if (text.empty()) return;
    ++stats_.textRuns;
    onText(text, position, style);
}

glm::vec2 Renderer::measureText(std::string_view text, float size, bool bold) const {
    return font(bold).measure(text, size);
}

void Renderer::endFrame() { onEnd(); }

bool Renderer::screenshot(const std::string& path) {
    const Image image = readFrame();
    if (image.width <= 0 || image.height <= 0) {
        log::error("screenshot: no drawn frame to write to ", path);
        return false;
    }
    // The last argument is the row stride in bytes; rows follow each other without padding.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        log::error("screenshot: cannot write ", path);
        return false;
    }
    log::info("screenshot: wrote ", path, " (", image.width, "x", image.height, ")");
    return true;
}

}  // namespace bb
