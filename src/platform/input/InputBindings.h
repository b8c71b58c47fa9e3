#pragma once
// Which keys and gamepad buttons act as fingers on which on-screen controls. Data:
// content/input.json, the only place they are written. Inputs are key names or "Pad " + gamepad button name (see Input.h).
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scene/Reflect.h"

namespace bb::ui {

/// A finger on a named control while one of the inputs is held: the first of `controls` that
/// a finger could reach now (so one key is "back" on every screen: the ad's close, resume,
/// pause).
struct ButtonBinding {
    std::vector<std::string> controls;
    std::vector<std::string> inputs;
    void reflect(Reflector& r);
};

/// Inputs per direction.
struct DirectionInputs {
    std::vector<std::string> up, down, left, right;
    void reflect(Reflector& r);
};

/// A finger on the joystick control, pressed at its centre and dragged toward the held
/// directions or the left stick.
struct JoystickBinding {
    std::string control = "Joystick";
    DirectionInputs directions;
    bool leftStick = true;
    float deadZone = 0.25f;  ///< stick deflection below this is no finger
    void reflect(Reflector& r);
};

struct InputBindings {
    static constexpr int kVersion = 2;
    int version = kVersion;
    JoystickBinding joystick;
    std::vector<ButtonBinding> buttons;
    /// Submit the selected control.
    std::vector<std::string> submit;
    /// Move the selection when no joystick is on screen.
    DirectionInputs navigate;

    void reflect(Reflector& r);

    /// Every problem is added to `errors` naming `where` (the file), the JSON path and what is
    /// wrong; nullopt when there was any. With `knownControls`, a control named by no object
    /// of the game is a problem too (names compare exactly, as the controls are found).
    static std::optional<InputBindings> fromJson(const nlohmann::json& data, const std::string& where,
                                                 std::vector<std::string>& errors,
                                                 const std::set<std::string>* knownControls = nullptr);
    static std::optional<InputBindings> load(const std::string& path, std::vector<std::string>& errors,
                                             const std::set<std::string>* knownControls = nullptr);
};

/// The name of every object in the scene and template files under a content folder
/// (scenes/ and templates/): the controls a binding can name.
std::set<std::string> objectNamesInContent(const std::string& contentRoot);

}  // namespace bb::ui
