#pragma once
// The program's window with its OpenGL 3.3 core context (SDL2 + libepoxy). Works on an X
// display, under Xvfb and with SDL's "offscreen" video driver (EGL, no display at all).
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "input/PlatformEvent.h"

namespace bb {

struct WindowOptions {
    std::string title = "Brawl Belt";
    int width = 1280;  ///< pixels
    int height = 720;
    /// The smallest size the player can drag the window to (and the smallest one opened).
    int minWidth = 480;
    int minHeight = 360;
    bool resizable = true;
    bool vsync = true;
    int msaa = 4;  ///< samples; falls back to none if the driver refuses
    /// Multisample on a software rasteriser too (by default it draws without: 3× faster).
    bool msaaOnSoftware = false;
};

class Window {
public:
    /// Opens the window and makes its GL context current; null (with a log line) on failure.
    static std::unique_ptr<Window> open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Next pending event, translated; false when there are none left this frame.
    bool pollEvent(PlatformEvent& event);
    /// Size of the GL drawable in pixels.
    glm::ivec2 drawableSize() const;
    /// Asks for a new size in window units; a Resized event follows.
    void setSize(glm::ivec2 size);
    /// Shows the drawn frame (waits for vsync if on).
    void swap();

    std::string videoDriver() const;
    /// The GL implementation, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string glRenderer() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace bb
