#pragma once
// render/: drawing: the GL and null renderers, meshes, the rig, particles, lights, the
// window, fonts and the sprite atlas; the only code that touches GL and SDL video. Uses scene/,
// data/, ui/ and input/ (the window's events).
//
// The immediate drawing interface. Each frame: beginFrame with the camera and light, submit
// meshes, blob shadows, particles and rigs, then the UI on top, then endFrame. Two
// implementations: GLRenderer (OpenGL 3.3 core) and NullRenderer (headless, draws nothing).
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "render/Font.h"
#include "render/Primitive.h"
#include "render/Rig.h"
#include "render/Sprite.h"
#include "ui/UiPainter.h"

namespace bb {

// The renderer paints the UI toolkit's quads and text directly.
using ui::FillMethod;
using ui::ScreenRect;
using ui::SpriteQuad;
using ui::TextAnchor;
using ui::TextRun;
using ui::UiPainter;

/// A camera looks along its local +Z with +Y up and its local +X to the screen's right: the
/// world is left-handed, as the game's content is authored (a camera looking along world -z
/// sees world -x on its right). The view therefore mirrors GL's right-handed eye space, and
/// front faces wind clockwise on screen.
struct CameraView {
    glm::vec3 position{0.0f, 2.0f, -10.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fov = 60.0f;  ///< vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 500.0f;
    glm::vec4 clearColor{0.55f, 0.7f, 0.85f, 1.0f};

    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
};

struct DirectionalLight {
    glm::vec3 direction{0.4f, -0.8f, 0.45f};  ///< the way the light travels (normalised on use)
    glm::vec3 color{1.0f, 0.96f, 0.9f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.42f, 0.45f, 0.52f};   ///< sky ambient; the ground side gets a darker share
};

struct FrameView {
    glm::ivec2 viewport{1280, 720};  ///< drawable size in pixels
    CameraView camera;
    DirectionalLight light;
    float fogStart = 40.0f;  ///< metres from the camera
    float fogEnd = 160.0f;   ///< fog colour is the clear colour
};

struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.2f;  ///< metres, edge of the billboard
    glm::vec4 color{1.0f};
    float rotation = 0.0f;  ///< degrees about the view axis
    SpriteId sprite = SpriteId::SoftCircle;
};

/// UI reference space: 1280×720 scaled uniformly to fit the window; the longer side of the
/// window extends it (see uiSize). Origin top-left, y down.
inline constexpr glm::vec2 kUiReference{1280.0f, 720.0f};

/// An image of the sprite atlas for the reference-space calls.
struct UiImage {
    SpriteId sprite = SpriteId::White;
    glm::vec4 color{1.0f};
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;  ///< 0..1 of the image shown
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    /// 2 top, 3 left (where the sweep starts).
    int fillOrigin = 0;
    bool fillClockwise = true;
    float cornerRadius = 0.0f;  ///< rounds the image's corners (same units as its rectangle)
    float rotation = 0.0f;      ///< degrees counter-clockwise on screen about its centre
};

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
    float size = 32.0f;  ///< line height in reference pixels
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Left;
    bool bold = false;
    float outline = 0.0f;  ///< reference pixels around the glyphs
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

/// An RGBA8 image, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    glm::u8vec4 at(int x, int y) const;
};

struct RenderStats {
    int meshes = 0;
    int shadows = 0;
    int particles = 0;
    int rigs = 0;
    int uiQuads = 0;
    int textRuns = 0;
    int drawCalls = 0;  ///< GL draw calls of the last finished frame
};

class Renderer : public UiPainter {
public:
    virtual ~Renderer() = default;

    void beginFrame(const FrameView& view);
    /// A unit primitive placed by `model`, lit and fogged; alpha below 1 blends.
    void drawMesh(Primitive primitive, const glm::mat4& model, const glm::vec4& color);
    /// A soft dark disc lying on the ground at `groundPoint`.
    void drawBlobShadow(const glm::vec3& groundPoint, float radius, float opacity = 0.6f);
    void drawParticle(const Particle& particle);
    void drawRig(const Rig& rig, const Pose& pose, const glm::mat4& model, const RigColors& colors);

    // The UI in reference pixels (see kUiReference), drawn over the 3D picture in call order.
    void drawUiRect(const ScreenRect& rect, const glm::vec4& color, float cornerRadius = 0.0f);
    void drawUiImage(const ScreenRect& rect, const UiImage& image);
    /// One line or several ('\n'); `position` is the top of the first line at its left edge,
    /// centre or right edge by the style's alignment. UTF-8.
    void drawText(std::string_view text, glm::vec2 position, const TextStyle& style);

    // The UI toolkit's painter, in window pixels. Unknown sprite names draw white (logged once).
    void drawRect(const SpriteQuad& quad) override;
    void drawText(const TextRun& run) override;
    /// Width and height of text at this size, in the size's units (pixels or reference pixels).
    glm::vec2 measureText(std::string_view text, float size, bool bold = false) override;

    /// Flushes the frame. The picture stays readable with readFrame until the window swaps.
    void endFrame();
    /// False when nothing submitted would be used: the render system then skips gathering
    /// the scene (the headless null renderer, unless it records).
    virtual bool wantsScene() const { return true; }
    /// Waits until the frame is really drawn (timing; the window's swap does not always wait).
    virtual void finish() {}
    /// The last drawn frame (empty for the null renderer).
    virtual RgbaImage readFrame() = 0;
    /// readFrame written as PNG; false (and a log line) when there is no frame or no file.
    bool screenshot(const std::string& path);

    /// The window in UI reference pixels (at least 1280×720 in one direction) and the
    /// scale from reference to window pixels.
    glm::vec2 uiSize() const { return glm::vec2(view_.viewport) / uiScale(); }
    float uiScale() const;
    /// Window pixels → UI reference pixels (pointer positions).
    glm::vec2 toUi(glm::vec2 windowPixels) const { return windowPixels / uiScale(); }

    const FrameView& frameView() const { return view_; }
    /// Counts of what the current (or, after endFrame, the last) frame submitted.
    const RenderStats& stats() const { return stats_; }

    /// A sprite rectangle in window pixels, as the GL renderer receives it.
    struct SpriteDraw {
        ScreenRect rect;
        float rotation = 0;  ///< degrees, counter-clockwise on screen
        SpriteId sprite = SpriteId::White;
        glm::vec4 color{1.0f};
        FillMethod fill = FillMethod::None;
        float fillAmount = 1;
        int fillOrigin = 0;
        bool fillClockwise = true;
        float cornerRadius = 0;
    };
    /// A text run in window pixels, laid out in `rect` by `anchor`.
    struct TextDraw {
        ScreenRect rect;
        float rotation = 0;
        std::string_view text;
        float size = 32;
        bool bold = false;
        glm::vec4 color{1.0f};
        TextAnchor anchor = TextAnchor::UpperLeft;
        glm::vec4 outlineColor{0.0f};
        float outline = 0;  ///< pixels
    };

protected:
    Renderer();
    virtual void onBegin(const FrameView& view) = 0;
    virtual void onMesh(Primitive primitive, const glm::mat4& model, const glm::vec4& color) = 0;
    virtual void onShadow(const glm::vec3& groundPoint, float radius, float opacity) = 0;
    virtual void onParticle(const Particle& particle) = 0;
    virtual void onSprite(const SpriteDraw& sprite) = 0;
    virtual void onText(const TextDraw& text) = 0;
    virtual void onEnd() = 0;

    const Font& font(bool bold) const { return bold ? *bold_ : *regular_; }
    RenderStats stats_;

private:
    FrameView view_;
    std::vector<RigPiece> rigScratch_;
    std::unique_ptr<Font> regular_;
    std::unique_ptr<Font> bold_;
    std::set<std::string> unknownSprites_;
};

}  // namespace bb
