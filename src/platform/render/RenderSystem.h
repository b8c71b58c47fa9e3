#pragma once
// The drawing phase of the frame: gathers the main camera, the light and every visible
// renderer of the scene into the renderer, then the overlays (the UI) on top, and ends the
// frame. The program then takes a screenshot if asked and presents the window.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "scene/Engine.h"
#include "render/Renderer.h"

namespace bb {

class RenderSystem : public Subsystem {
public:
    /// `viewportSize` gives the drawable size each frame (default 1280×720).
    explicit RenderSystem(Renderer& renderer, std::function<glm::ivec2()> viewportSize = {});

    Renderer& renderer() const { return renderer_; }
    /// Height of the ground that blob shadows fall on, metres, where no probe is set.
    float groundHeight = 0.0f;
    /// Finds the ground under a point (a downward ray through physics); none: no shadow.
    std::function<std::optional<float>(const glm::vec3&)> groundProbe;

    /// Drawn after the scene, in the order added, before the frame ends. Returns a handle.
    int addOverlay(std::function<void(Renderer&)> draw);
    void removeOverlay(int handle);

    /// False: the drawing phase does nothing (a headless run that shows no picture); a frame
    /// can still be drawn on demand with drawFrame().
    bool drawing = true;
    /// The frame now ending has been drawn.
    bool drawnThisFrame() const;

    /// The drawing phase: drawFrame() when drawing.
    void draw() override;
    /// Gathers and draws the scene and the overlays now.
    void drawFrame();

    /// A blob shadow on the ground under a point, fading and shrinking with its height. The
    /// ground is the probe's answer, else `fallbackGround` (the object's base), else
    /// groundHeight.
    void drawShadowBelow(Renderer& renderer, const glm::vec3& point, float radius, float opacity = 0.6f,
                         std::optional<float> fallbackGround = std::nullopt) const;

private:
    Renderer& renderer_;
    std::function<glm::ivec2()> viewportSize_;
    std::vector<std::pair<int, std::function<void(Renderer&)>>> overlays_;
    int nextOverlay_ = 1;
    std::int64_t drawnFrame_ = -1;
};

}  // namespace bb
