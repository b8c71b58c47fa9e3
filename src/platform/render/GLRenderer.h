#pragma once
// OpenGL 3.3 core renderer. Needs a current context (Window::open makes one). Meshes are
// drawn instanced per primitive, shadows and particles as batched quads, the UI as one
// batch of quads over the 3D picture.
#include <array>
#include <cstdint>
#include <memory>

#include "render/Renderer.h"

namespace bb {

class GLRenderer final : public Renderer {
public:
    /// Null (with a log line) if the shaders do not build on this driver.
    static std::unique_ptr<GLRenderer> create();
    ~GLRenderer() override;

    RgbaImage readFrame() override;
    void finish() override;

    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::mat3 normal;
    };
    struct QuadVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct UiVertex {
        glm::vec2 position;  ///< window pixels
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec2 local;  ///< 0..1 across the image
        glm::vec2 size;   ///< image size in pixels
        glm::vec4 params;   ///< mode (0 sprite, 1 text), radial fill (-1 none), corner radius px, outline
        glm::vec4 outline;  ///< text: outline colour; sprite: radial start (turns from the top), direction
    };
    /// The UI's kinds of element, each drawn by its own program.
    enum class UiKind { Sprite, Shape, Text, OutlinedText };
    static constexpr int kUiKinds = 4;

private:
    GLRenderer();
    bool init();
    /// Draws the sprite atlas from the sheet as it is now into the sprite texture.
    void uploadSprites();
    void onBegin(const FrameView& view) override;
    void onMesh(Primitive primitive, const glm::mat4& model, const glm::vec4& color) override;
    void onShadow(const glm::vec3& groundPoint, float radius, float opacity) override;
    void onParticle(const Particle& particle) override;
    void onSprite(const SpriteDraw& sprite) override;
    void onText(const TextDraw& text) override;
    void onEnd() override;

    /// The mesh lies wholly outside the view volume of this frame.
    bool outsideView(Primitive primitive, const glm::mat4& model) const;
    void drawMeshes(bool transparent);
    void drawQuads(std::vector<QuadVertex>& quads, bool depthTest);
    void drawUi();
    /// A quad from p0 to p1 (before turning by `turn` about `pivot`, cos and sin).
    void pushUiQuad(glm::vec2 p0, glm::vec2 p1, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 color, glm::vec2 local0,
                    glm::vec2 local1, glm::vec2 size, glm::vec4 params, glm::vec4 outline, glm::vec2 pivot,
                    glm::vec2 turn);

    struct Gpu;
    std::unique_ptr<Gpu> gpu_;
    std::array<std::vector<Instance>, kPrimitiveCount> opaque_;
    std::array<std::vector<Instance>, kPrimitiveCount> transparent_;
    std::vector<QuadVertex> shadows_;
    std::vector<QuadVertex> particles_;
    std::vector<UiVertex> ui_;
    /// Consecutive quads of one kind, in drawing order: one draw call each.
    struct UiRun {
        UiKind kind;
        std::size_t first, count;
    };
    std::vector<UiRun> uiRuns_;
    glm::mat4 viewMatrix_{1.0f};
    glm::mat4 viewProj_{1.0f};
    std::array<glm::vec4, 6> frustum_{};
    std::uint64_t spriteGeneration_ = 0;  ///< of the sheet the sprite texture shows
};

}  // namespace bb
