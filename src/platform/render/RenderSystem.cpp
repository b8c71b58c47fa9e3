/*
 * Runs one frame through the renderer: the view is filled from the main camera and the scene's
 * light, then visible components submit themselves, then the overlays draw in the order they were
 * added. Without an engine or a camera the view's defaults stand, and overlays are still drawn.
 * Everything submitted must fall between beginFrame and endFrame.
 */
#include "render/RenderSystem.h"

#include <algorithm>

#include "render/Camera.h"
#include "scene/GameObject.h"
#include "render/Light.h"
#include "render/RenderComponent.h"

namespace bb {

RenderSystem::RenderSystem(Renderer& renderer, std::function<glm::ivec2()> viewportSize)
    : renderer_(renderer), viewportSize_(std::move(viewportSize)) {}

int RenderSystem::addOverlay(std::function<void(Renderer&)> draw) {
    overlays_.emplace_back(nextOverlay_, std::move(draw));
    return nextOverlay_++;
}

void RenderSystem::removeOverlay(int handle) {
    std::erase_if(overlays_, [handle](const auto& o) { return o.first == handle; });
}

// With a probe set, its miss means no shadow at all, and neither fallback height is used. The
// shadow fades out over 4 metres: at height 2 the fade is 0.5, giving 0.8 of the radius and half
// the opacity.
void RenderSystem::drawShadowBelow(Renderer& renderer, const glm::vec3& point, float radius, float opacity,
                                   std::optional<float> fallbackGround) const {
    float ground = fallbackGround.value_or(groundHeight);
    if (groundProbe) {
        const std::optional<float> hit = groundProbe(point);
        if (!hit) return;
        ground = *hit;
    }
    const float height = std::max(point.y - ground, 0.0f);
    const float fade = std::clamp(1.0f - height / 4.0f, 0.0f, 1.0f);
    if (fade <= 0.0f) return;
    renderer.drawBlobShadow({point.x, ground, point.z}, radius * (0.6f + 0.4f * fade), opacity * fade);
}

// The stored frame number starts at -1 and is set by drawFrame, so a frame drawn on demand counts
// too.
bool RenderSystem::drawnThisFrame() const {
    const Engine* engine = Engine::current();
    return engine && drawnFrame_ == engine->frameCount();
}

void RenderSystem::draw() {
    if (drawing) drawFrame();
}

void RenderSystem::drawFrame() {
    Engine* engine = Engine::current();
    if (engine) drawnFrame_ = engine->frameCount();
    FrameView view;
    view.viewport = viewportSize_ ? viewportSize_() : glm::ivec2(1280, 720);
    if (Camera* camera = Camera::main()) {
        view.camera = camera->view();
        view.fogStart = camera->fogStart;
        view.fogEnd = camera->fogEnd;
    }
    if (engine)
        if (Light* light = engine->scene().findObjectOfType<Light>()) view.light = light->directional();
    renderer_.beginFrame(view);
    if (engine && renderer_.wantsScene()) {
        for (Component* c : engine->scene().components()) {
            auto* r = componentAs<RenderComponent>(c);
            if (r && r->visible && r->isActiveAndEnabled()) r->submit(renderer_, *this);
        }
    }
    // an overlay may remove itself while drawing
    const auto overlays = overlays_;
    // The loop runs over a copy, so overlays added or removed meanwhile take effect from the next
    // drawFrame.
    for (const auto& [handle, overlay] : overlays) overlay(renderer_);
    renderer_.endFrame();
}

}  // namespace bb
