#pragma once
// The headless renderer: accepts everything, draws nothing. It still counts what was
// submitted (stats) and, when asked, records the meshes so tests can see what a scene drew.
#include "render/Renderer.h"

namespace bb {

class NullRenderer final : public Renderer {
public:
    struct MeshDraw {
        Primitive primitive;
        glm::mat4 model;
        glm::vec4 color;
    };
    /// Gather the scene and keep the meshes of each frame in meshes(). Off by default: the
    /// render system then skips the scene entirely and headless drawing costs nothing.
    bool recordMeshes = false;
    const std::vector<MeshDraw>& meshes() const { return meshes_; }

    RgbaImage readFrame() override { return {}; }
    bool wantsScene() const override { return recordMeshes; }

private:
    void onBegin(const FrameView&) override { meshes_.clear(); }
    void onMesh(Primitive primitive, const glm::mat4& model, const glm::vec4& color) override {
        if (recordMeshes) meshes_.push_back({primitive, model, color});
    }
    void onShadow(const glm::vec3&, float, float) override {}
    void onParticle(const Particle&) override {}
    void onSprite(const SpriteDraw&) override {}
    void onText(const TextDraw&) override {}
    void onEnd() override {}

    std::vector<MeshDraw> meshes_;
};

}  // namespace bb
