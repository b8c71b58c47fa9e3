#include "input/InputBindings.h"

#include <map>

#include "input/Input.h"
#include "data/JsonReflect.h"
#include "data/Resources.h"

namespace bb::ui {

namespace {
void checkNames(const std::vector<std::string>& names, const std::string& where,
                std::vector<std::string>& errors) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].empty()) errors.push_back(jsonPointer(where, i) + ": empty input name");
}

void checkDirections(const DirectionInputs& d, const std::string& where,
                     std::vector<std::string>& errors) {
    checkNames(d.up, where + "/up", errors);
    checkNames(d.down, where + "/down", errors);
    checkNames(d.left, where + "/left", errors);
    checkNames(d.right, where + "/right", errors);
}
}  // namespace

void ButtonBinding::reflect(Reflector& r) {
    r.field("control", control);
    r.field("inputs", inputs);
}

void DirectionInputs::reflect(Reflector& r) {
    r.field("up", up);
    r.field("down", down);
    r.field("left", left);
    r.field("right", right);
}

void JoystickBinding::reflect(Reflector& r) {
    r.field("control", control);
    r.field("directions", directions);
    r.field("leftStick", leftStick);
    r.field("deadZone", deadZone);
}

void InputBindings::reflect(Reflector& r) {
    r.field("version", version);
    r.field("joystick", joystick);
    r.field("buttons", buttons);
    r.field("submit", submit);
    r.field("navigate", navigate);
}

std::optional<InputBindings> InputBindings::fromJson(const nlohmann::json& data,
                                                     const std::string& where,
                                                     std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    JsonReader reader(data, where);
    InputBindings b;
    if (reader.version(kVersion)) {
        b.reflect(reader);
        reader.checkUnknownKeys();
    }
    errors.insert(errors.end(), reader.errors().begin(), reader.errors().end());
    if (errors.size() != before) return std::nullopt;
    if (b.joystick.control.empty()) errors.push_back(where + ": /joystick/control: empty");
    if (!(b.joystick.deadZone >= 0 && b.joystick.deadZone < 1))
        errors.push_back(where + ": /joystick/deadZone: must be at least 0 and below 1");
    checkDirections(b.joystick.directions, where + ": /joystick/directions", errors);
    checkDirections(b.navigate, where + ": /navigate", errors);
    checkNames(b.submit, where + ": /submit", errors);
    std::map<std::string, std::string> owner;  // input → control
    for (std::size_t i = 0; i < b.buttons.size(); ++i) {
        const ButtonBinding& button = b.buttons[i];
        const std::string at = jsonPointer(where + ": /buttons", i);
        if (button.control.empty()) errors.push_back(at + "/control: empty");
        checkNames(button.inputs, at + "/inputs", errors);
        for (const std::string& input : button.inputs) {
            const std::string key = Input::normalise(input);
            auto [it, fresh] = owner.emplace(key, button.control);
            if (!fresh && it->second != button.control)
                errors.push_back(at + "/inputs: \"" + input + "\" already presses " + it->second);
        }
    }
    if (errors.size() != before) return std::nullopt;
    return b;
}

std::optional<InputBindings> InputBindings::load(const std::string& path,
                                                 std::vector<std::string>& errors) {
    std::string error;
    auto data = readJsonFile(path, &error);
    if (!data) {
        errors.push_back(error);
        return std::nullopt;
    }
    return fromJson(*data, path, errors);
}

}  // namespace bb::ui
