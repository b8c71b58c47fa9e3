#include "base/InputManager.h"

#include <glm/geometric.hpp>

namespace bb {

BB_COMPONENT(InputManager, "InputManager");

namespace {
constexpr EnumEntry kInputTypes[] = {{"KEYBOARD", 0}, {"JOYPAD", 5}, {"TOUCHSCREEN", 10}};
constexpr EnumEntry kButtonStates[] = {{"PRESS", 0}, {"RELEASE", 5}, {"HOLD", 10}};
}  // namespace

std::span<const EnumEntry> enumEntries(INPUTTYPE) { return kInputTypes; }
std::span<const EnumEntry> enumEntries(BUTTONSTATE) { return kButtonStates; }

const char* toString(BUTTONSTATE state) { return enumName(kButtonStates, static_cast<int>(state)); }

void InputControl::reflect(Reflector& r) {
    r.field("Action", Action);
    r.field("inputType", inputType);
    r.field("key", key);
}

void InputManager::onBegin() {
    // note: the touch screen is the only source; the key lists stay inert configuration.
    inputType = INPUTTYPE::TOUCHSCREEN;
    // A new scene's controls start with no finger down: a guard held while the last scene
    // was cleared (its fingers dropped without a release) must not stay up for good.
    defendKeyDown = false;
}

void InputManager::OnTouchScreenInputEvent(const std::string& action, BUTTONSTATE buttonState) {
    onInputEvent(action, buttonState);
    if (action == "Defend") defendKeyDown = buttonState == BUTTONSTATE::PRESS;
}

void InputManager::OnTouchScreenJoystickEvent(glm::vec2 joystickDir) {
    const float length = glm::length(joystickDir);
    DirectionEvent(length > 0 ? joystickDir / length : glm::vec2(0.0f), false);
}

void InputManager::DirectionEvent(glm::vec2 dir, bool doubleTapActive) { onDirectionInputEvent(dir, doubleTapActive); }

void InputManager::reflect(Reflector& r) {
    r.field("inputType", inputType);
    r.field("keyBoardControls", keyBoardControls);
    r.field("joypadControls", joypadControls);
    r.field("doubleTapSpeed", doubleTapSpeed);
    r.field("lastInputTime", lastInputTime);
    r.field("lastInputAction", lastInputAction);
}

void InputManager::describe(TypeBuilder<InputManager>& b) {
    // A button bound in data sends its action as a press: {"operation": "Press", "text": "Punch"}.
    b.op("Press", [](InputManager& m, const Arg& a) { m.OnTouchScreenInputEvent(a.text, BUTTONSTATE::PRESS); });
    b.op("Release", [](InputManager& m, const Arg& a) { m.OnTouchScreenInputEvent(a.text, BUTTONSTATE::RELEASE); });
}

}  // namespace bb
