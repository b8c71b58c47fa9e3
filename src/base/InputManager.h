#pragma once
// Turns the touch controls into the two kinds of input events every fighting component
// listens to: action events (a name and a button state) and direction events (a 2D direction
// and a double-tap flag). The events and the defend flag are static: they belong to the class
// and outlive any one manager.
#include "base/Carried.h"
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "scene/Component.h"
#include "scene/Event.h"

namespace bb {

/// Stored as a 32-bit signed integer.
enum class INPUTTYPE : int { KEYBOARD = 0, JOYPAD = 5, TOUCHSCREEN = 10 };
std::span<const EnumEntry> enumEntries(INPUTTYPE);

/// Stored as a 32-bit signed integer. Only PRESS and RELEASE are ever sent.
enum class BUTTONSTATE : int { PRESS = 0, RELEASE = 5, HOLD = 10 };
std::span<const EnumEntry> enumEntries(BUTTONSTATE);
const char* toString(BUTTONSTATE state);

/// Binds an action name to a key. Kept as configuration; the touch screen is the only input
/// type the game activates.
struct InputControl {
    std::string Action;
    INPUTTYPE inputType = INPUTTYPE::KEYBOARD;
    std::string key;  ///< key name as the keyboard labels it ("A", "Space")

    void reflect(Reflector& r);
};

class InputManager : public Component {
public:
    /// (action, buttonState). Action names are compared exactly, case-sensitively.
    using InputEventHandler = Event<std::string, BUTTONSTATE>;
    /// (dir, doubleTapActive): dir is zero or of length 1.
    using DirectionInputEventHandler = Event<glm::vec2, bool>;

    INPUTTYPE inputType = INPUTTYPE::TOUCHSCREEN;  ///< set to TOUCHSCREEN at onBegin
    std::vector<InputControl> keyBoardControls;
    std::vector<InputControl> joypadControls;
    float doubleTapSpeed = 0.3f;  ///< seconds; keyboard only, which is never active
    float lastInputTime = 0;      ///< inert like doubleTapSpeed
    std::string lastInputAction;  ///< inert like doubleTapSpeed

    static inline CarriedEvent<InputEventHandler> onInputEvent{"InputManager.onInputEvent"};
    static inline CarriedEvent<DirectionInputEventHandler> onDirectionInputEvent{"InputManager.onDirectionInputEvent"};
    /// True while the defend button is held.
    static inline Carried<bool> defendKeyDown{"defendKeyDown", false};

    void onBegin() override;

    /// An action event from a touch button: to the action listeners, then the defend flag.
    void OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE buttonState);
    /// A direction from the joystick, normalised (zero stays zero), never a double tap.
    void OnTouchScreenJoystickEvent(glm::vec2 joystickDir);
    /// Delivers a direction event to the direction listeners, if any.
    static void DirectionEvent(glm::vec2 dir, bool doubleTapActive);

    void reflect(Reflector& r) override;
    static void describe(TypeBuilder<InputManager>& b);
};

}  // namespace bb
