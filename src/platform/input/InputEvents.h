#pragma once
// Plain input events that the window layer (SDL) or a script hands to the UI input router.
// Mouse and touch are the same kind of pointer; several pointers may be down at once.
#include <string>
#include <variant>

#include <glm/glm.hpp>

namespace bb::ui {

/// A mouse button or a finger. Pixel position in the window, origin top-left, y down.
/// Ids below UiInput::kVirtualPointerBase belong to the window layer (mouse buttons -1, -2,
/// -3; touch fingers 0 up).
struct PointerInput {
    enum class Phase { Down, Move, Up };
    Phase phase = Phase::Down;
    int id = 0;
    glm::vec2 position{0.0f};
};

/// A keyboard key by its SDL key name ("J", "Space", "Left", "Escape", "Return",
/// "Left Shift"). Names compare without regard to case. Repeats of a held key are ignored.
struct KeyInput {
    std::string key;
    bool down = true;
};

/// A gamepad button by its SDL game controller name ("a", "start", "dpup",
/// "leftshoulder"). Bindings and key queries see it as the input "Pad " + name ("Pad A").
struct GamepadButtonInput {
    std::string button;
    bool down = true;
};

/// The left stick, x right and y up, each -1..1 (the window layer flips SDL's y).
struct GamepadStickInput {
    glm::vec2 value{0.0f};
};

/// A scripted finger on a named UI control (--input files, the autoplay bot).
struct ControlInput {
    enum class Action { Press, Release, Tap };
    std::string control;
    Action action = Action::Tap;
};

/// A scripted stick: a finger on the joystick control dragged that way; zero releases it.
struct ScriptStickInput {
    glm::vec2 value{0.0f};
};

using InputEvent = std::variant<PointerInput, KeyInput, GamepadButtonInput, GamepadStickInput,
                                ControlInput, ScriptStickInput>;

}  // namespace bb::ui
