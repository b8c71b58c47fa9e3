/*
 * Builds either a window with a GL renderer or a null renderer with no window, and every later
 * call goes by whether a window exists. The window opens first because creating the GL renderer
 * needs its context.
 */
#include "render/Display.h"

#include "render/GLRenderer.h"
#include "render/NullRenderer.h"

namespace bb {

std::unique_ptr<Display> Display::create(const DisplayOptions& options) {
    std::unique_ptr<Display> display(new Display());
    // Clamped so a headless frame has an area: 0 by 720 becomes 1 by 720.
    display->headlessSize_ = {std::max(options.window.width, 1), std::max(options.window.height, 1)};
    if (options.headless) {
        display->renderer_ = std::make_unique<NullRenderer>();
        return display;
    }
    display->window_ = Window::open(options.window);
    if (!display->window_) return nullptr;
    display->renderer_ = GLRenderer::create();
    if (!display->renderer_) return nullptr;
    return display;
}

// The renderer's GL objects go before the context that owns them.
Display::~Display() { renderer_.reset(); }

bool Display::pollEvent(PlatformEvent& event) { return window_ && window_->pollEvent(event); }

glm::ivec2 Display::frameSize() const { return window_ ? window_->drawableSize() : headlessSize_; }

void Display::present() {
    if (window_) window_->swap();
}

}  // namespace bb
