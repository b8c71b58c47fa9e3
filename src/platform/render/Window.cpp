/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's events into PlatformEvents.
 * Window::open fills an Impl step by step; on an early return the Impl's destructor releases what
 * had been made so far. Window::pollEvent then feeds queued SDL events to Impl::translate until
 * one yields something to report. Between calls the Impl remembers which finger holds which slot,
 * the open gamepads and the last stick position. Pointer positions leave here in drawable pixels,
 * for mouse and touch alike.
 */
#include "render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "log/Log.h"

namespace bb {

// Owns the SDL handles. They start out null, so the destructor can run after any step of
// Window::open.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool ownsSdl = false;
    // -1 marks a free slot. Slots are reused but not erased, so the ids of fingers still down
    // don't shift when another lifts.
    std::vector<SDL_FingerID> fingers;  // slot index = pointer id
    std::vector<SDL_GameController*> pads;
    // Last reported position. SDL sends one axis per event, so the other axis has to be kept here.
    glm::vec2 stick{0.0f};

    // Pads and context go before the window, and SDL's subsystems last, because the handles are
    // only valid while those run.
    ~Impl() {
        for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (ownsSdl) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    // Finds the finger's slot, or with `create` gives it the lowest free one. Say fingers A and B
    // hold slots 0 and 1: when A lifts the list is {-1, B}, and the next new finger gets 0 while B
    // stays 1. An unknown finger without `create` gives -1.
    int fingerSlot(SDL_FingerID id, bool create) {
        for (std::size_t i = 0; i < fingers.size(); ++i)
            if (fingers[i] == id) return int(i);
        if (!create) return -1;
        for (std::size_t i = 0; i < fingers.size(); ++i)
            if (fingers[i] == -1) return fingers[i] = id, int(i);
        fingers.push_back(id);
        return int(fingers.size() - 1);
    }

    // On a high-DPI display the two sizes differ: in a window 800 units wide with a 1600 pixel
    // drawable, x = 100 becomes 200. The max guards against dividing by a zero size.
    glm::vec2 windowToDrawable(int x, int y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return {float(x) * float(dw) / float(std::max(ww, 1)), float(y) * float(dh) / float(std::max(wh, 1))};
    }

    bool translate(const SDL_Event& e, PlatformEvent& out);
};

namespace {
// Right and middle buttons get negative ids of their own, so they can't clash with finger slots,
// which count up from 0. Any other button shares kMousePointer.
int mousePointer(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_RIGHT: return -2;
        case SDL_BUTTON_MIDDLE: return -3;
        default: return kMousePointer;
    }
}

// Needs a current GL context, since it goes by the renderer string. Without a string the answer is
// false.
bool softwareGl() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "swrast"));
}

// Sint16 reaches one further down than up: -32768 / 32767 is just below -1, hence the clamp.
float axis(Sint16 value) { return std::clamp(float(value) / 32767.0f, -1.0f, 1.0f); }
}  // namespace

// Returns true only when `out` holds an event to pass on. False doesn't mean nothing happened:
// gamepads are opened and closed here without being reported.
bool Window::Impl::translate(const SDL_Event& e, PlatformEvent& out) {
    out = PlatformEvent{};
    using T = PlatformEventType;
    switch (e.type) {
        case SDL_QUIT: out.type = T::Quit; return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // SDL sends this for resizes by the user and by SDL_SetWindowSize alike. The event
                // carries window units, so the pixel size is asked for separately.
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    out.type = T::Resized;
                    SDL_GL_GetDrawableSize(window, &out.size.x, &out.size.y);
                    return true;
                }
                case SDL_WINDOWEVENT_FOCUS_LOST: out.type = T::FocusLost; return true;
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = T::FocusGained; return true;
                case SDL_WINDOWEVENT_MINIMIZED: out.type = T::Minimised; return true;
                case SDL_WINDOWEVENT_RESTORED: out.type = T::Restored; return true;
                case SDL_WINDOWEVENT_CLOSE: out.type = T::Quit; return true;
                default: return false;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can mirror a touch as mouse events. The finger events below already report it,
            // so letting these through would count one touch twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
            out.pointerId = mousePointer(e.button.button);
            out.position = windowToDrawable(e.button.x, e.button.y);
            out.pressed = e.type == SDL_MOUSEBUTTONDOWN;
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            out.type = T::PointerMove;
            // Motion goes under kMousePointer whichever button is held, and `pressed` tells of the
            // left button alone.
            out.pointerId = kMousePointer;
            out.position = windowToDrawable(e.motion.x, e.motion.y);
            out.pressed = (e.motion.state & SDL_BUTTON_LMASK) != 0;
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down may claim a slot. A move or lift from a finger that has
            // none is dropped.
            const int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return false;
            int dw = 1, dh = 1;
            SDL_GL_GetDrawableSize(window, &dw, &dh);
            out.type = e.type == SDL_FINGERDOWN ? T::PointerDown : e.type == SDL_FINGERUP ? T::PointerUp : T::PointerMove;
            out.pointerId = slot;
            // SDL gives finger positions as fractions of the window, so 0.5 on a 1920 pixel
            // drawable is 960.
            out.position = {e.tfinger.x * float(dw), e.tfinger.y * float(dh)};
            out.pressed = e.type != SDL_FINGERUP;
            // Freed only after pointerId was set, so the PointerUp still carries the id its
            // PointerDown had.
            if (e.type == SDL_FINGERUP) fingers[std::size_t(slot)] = -1;
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            out.type = e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
            // The name belongs to the keycode, so it follows the keyboard layout. A key SDL has no
            // name for gives an empty string, and the event is dropped.
            out.key = SDL_GetKeyName(e.key.keysym.sym);
            out.repeat = e.key.repeat != 0;
            return !out.key.empty();
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here but an instance id in the removal event, which is why
            // removal compares instance ids instead of using it as an index.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                pads.push_back(pad);
                log::info("gamepad connected: ", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
            }
            return false;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = pads.begin(); it != pads.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    pads.erase(it);
                    break;
                }
            }
            return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(e.cbutton.button));
            if (!name) return false;
            out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? T::PadButtonDown : T::PadButtonUp;
            out.button = name;
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Starting from the last position keeps the axis this event doesn't mention. SDL's Y
            // grows downwards, so it is negated: fully up, -32768, clamps to -1 and becomes 1.
            glm::vec2 next = stick;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) next.x = axis(e.caxis.value);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) next.y = -axis(e.caxis.value);
            else return false;
            // Different raw values can clamp to the same position, such as -32768 and -32767;
            // those aren't reported again.
            if (next == stick) return false;
            stick = next;
            out.type = T::PadStick;
            out.stick = stick;
            return true;
        }
        default: return false;
    }
}

namespace {
// GL drivers are loaded by SDL and unloaded when video stops; keep them mapped for the
// life of the process so the sanitizers can still name their frames at exit (the drivers keep
// a few allocations of their own until then).
void keepGlDriversLoaded() {
    // Visits each loaded library; returning 0 goes on to the next. Entries with an empty name,
    // such as the main program's, are passed over.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && *name)
                for (const char* part : {"libEGL", "libGL", "_dri", "gallium", "libglapi", "libLLVM"})
                    if (std::strstr(name, part)) {
                        // RTLD_NOLOAD takes only what is already mapped, and RTLD_NODELETE keeps
                        // it mapped from then on, so the returned handle isn't needed.
                        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                        break;
                    }
            return 0;
        },
        nullptr);
}
}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr can only delete an Impl whose full type is known.
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
    auto impl = std::make_unique<Impl>();
    // Touch and mouse stay separate pointers; we do our own mapping.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error("window: cannot start video: ", SDL_GetError());
        return nullptr;
    }
    // Set only once video has started, so a failed start isn't followed by a quit.
    impl->ownsSdl = true;
    // Gamepads are optional: a failure is logged and the window still opens.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log::info("window: no gamepad support: ", SDL_GetError());

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Minimums are held to at least 64, and the opening size to at least the minimum: width 300
    // with minWidth 480 opens at 480.
    const int minWidth = std::max(options.minWidth, 64), minHeight = std::max(options.minHeight, 64);
    const int width = std::max(options.width, minWidth), height = std::max(options.height, minHeight);
    // Attributes are set before the window is created because SDL reads them then. Afterwards
    // window and context are either both set or both null.
    const auto create = [&](int samples, SDL_Window*& window, SDL_GLContext& context) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (window && !context) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
        return context != nullptr;
    };
    // A plain context first: it tells a software rasteriser apart, which draws a multisampled
    // frame at about a third of the speed and so keeps it (one driver start instead of two).
    // Elsewhere a multisampled window replaces it when the driver gives one.
    if (create(0, impl->window, impl->context) && options.msaa > 0) {
        // softwareGl can ask now because creating the plain context also made it current.
        if (!options.msaaOnSoftware && softwareGl()) {
            log::info("window: software GL, drawing without multisampling");
        } else {
            // Held in locals so that a refusal leaves the plain window and context untouched.
            SDL_Window* window = nullptr;
            SDL_GLContext context = nullptr;
            if (create(options.msaa, window, context)) {
                SDL_GL_DeleteContext(impl->context);
                SDL_DestroyWindow(impl->window);
                impl->window = window;
                impl->context = context;
            } else {
                log::info("window: ", options.msaa, "x multisampling refused: ", SDL_GetError());
            }
        }
    }
    if (!impl->context) {
        log::error("window: cannot create an OpenGL 3.3 core context: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(impl->window, minWidth, minHeight);
    // Whichever attempt was kept, its context is current from here on; the version check, swap
    // interval and renderer name depend on that.
    SDL_GL_MakeCurrent(impl->window, impl->context);
    // epoxy packs the version as major * 10 + minor, so 3.3 is 33.
    if (epoxy_gl_version() < 33) {
        log::error("window: OpenGL 3.3 needed, driver gives ", epoxy_gl_version() / 10, ".", epoxy_gl_version() % 10);
        return nullptr;
    }
    // Has to come after context creation, since only libraries already loaded are found.
    keepGlDriversLoaded();
    // -1 asks for adaptive vsync, which shows a late frame at once; drivers without it get plain
    // vsync.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    log::info("window: ", window->drawableSize().x, "x", window->drawableSize().y, " on ", window->videoDriver(),
              ", GL ", window->glRenderer());
    return window;
}

// Events that translate declines are consumed and skipped, so one call may take several from SDL's
// queue.
bool Window::pollEvent(PlatformEvent& event) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (impl_->translate(e, event)) return true;
    return false;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(impl_->window, &size.x, &size.y);
    return size;
}

void Window::setSize(glm::ivec2 size) { SDL_SetWindowSize(impl_->window, std::max(size.x, 64), std::max(size.y, 64)); }

void Window::swap() { SDL_GL_SwapWindow(impl_->window); }

std::string Window::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

// Needs the context to be current; gives "" if GL has no answer.
std::string Window::glRenderer() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace bb
