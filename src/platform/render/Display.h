#pragma once
// What the program's loop holds for drawing: the window (none when headless) and the
// renderer that draws into it. A frame: poll events, renderer().beginFrame(...) with
// frameSize(), draw, renderer().endFrame(), optionally renderer().screenshot(path), present().
#include <memory>

#include "render/Renderer.h"
#include "render/Window.h"

namespace bb {

struct DisplayOptions {
    bool headless = false;  ///< no window; the null renderer
    WindowOptions window;
};

class Display {
public:
    /// Null (with a log line) when the window or the GL renderer cannot start.
    static std::unique_ptr<Display> create(const DisplayOptions& options);
    ~Display();

    bool headless() const { return !window_; }
    Renderer& renderer() { return *renderer_; }
    /// Null when headless.
    Window* window() { return window_.get(); }

    /// Next window or input event; headless there are none.
    bool pollEvent(PlatformEvent& event);
    /// Drawable size in pixels (headless: the size asked for).
    glm::ivec2 frameSize() const;
    /// Shows the frame just drawn.
    void present();

private:
    Display() = default;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    glm::ivec2 headlessSize_{1280, 720};
};

}  // namespace bb
