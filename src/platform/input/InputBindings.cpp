/*
 * Turns the bindings file into checked structures and gathers the control names that bindings may
 * refer to. Loading parses the file and passes it to fromJson, which reads the fields through the
 * reflect methods and then checks what they mean. Problems are collected in the caller's list, and
 * a result is returned when this call added none.
 */
#include "input/InputBindings.h"

#include <filesystem>
#include <map>

#include "input/Input.h"
#include "data/JsonReflect.h"
#include "data/Resources.h"

namespace bb::ui {

namespace {
// Adds one problem for each empty name, with its index in the path, so all of them show up in one
// run.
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

// The quoted names in these reflect methods are the keys of the JSON file, so changing one changes
// the file format.
void ButtonBinding::reflect(Reflector& r) {
    r.field("controls", controls);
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
                                                     std::vector<std::string>& errors,
                                                     const std::set<std::string>* knownControls) {
    // The list may already hold problems from elsewhere; comparing sizes tells whether this call
    // added any.
    const std::size_t before = errors.size();
    JsonReader reader(data, where);
    InputBindings b;
    if (reader.version(kVersion)) {
        b.reflect(reader);
        reader.checkUnknownKeys({"notes"});
    }
    errors.insert(errors.end(), reader.errors().begin(), reader.errors().end());
    // Stops here when the structure is broken: the checks below would judge fields that were not
    // properly read.
    if (errors.size() != before) return std::nullopt;
    if (b.joystick.control.empty()) errors.push_back(where + ": /joystick/control: empty");
    // Skips an empty name, which is reported separately, and does nothing when no set of known
    // controls is given.
    auto checkKnown = [&](const std::string& control, const std::string& at) {
        if (knownControls && !control.empty() && !knownControls->count(control))
            errors.push_back(at + ": no control named \"" + control + "\" in the game's scenes and templates");
    };
    checkKnown(b.joystick.control, where + ": /joystick/control");
    // Written as a negated "inside" test so that NaN fails too. 0 is allowed, 1 is not.
    if (!(b.joystick.deadZone >= 0 && b.joystick.deadZone < 1))
        errors.push_back(where + ": /joystick/deadZone: must be at least 0 and below 1");
    checkDirections(b.joystick.directions, where + ": /joystick/directions", errors);
    checkDirections(b.navigate, where + ": /navigate", errors);
    checkNames(b.submit, where + ": /submit", errors);
    // Filled from the buttons alone, so an input may serve a button and also submit, navigation or
    // the joystick.
    std::map<std::string, std::size_t> owner;  // input → its binding
    for (std::size_t i = 0; i < b.buttons.size(); ++i) {
        const ButtonBinding& button = b.buttons[i];
        const std::string at = jsonPointer(where + ": /buttons", i);
        if (button.controls.empty()) errors.push_back(at + "/controls: names no control");
        for (std::size_t c = 0; c < button.controls.size(); ++c) {
            if (button.controls[c].empty()) errors.push_back(jsonPointer(at + "/controls", c) + ": empty");
            checkKnown(button.controls[c], jsonPointer(at + "/controls", c));
        }
        checkNames(button.inputs, at + "/inputs", errors);
        for (const std::string& input : button.inputs) {
            // Names are normalised as in key queries, so "Escape" and "escape" clash. If buttons 0
            // and 2 both list it, emplace keeps 0 as the owner and the problem is reported at 2. A
            // repeat within one button has the same index and passes.
            auto [it, fresh] = owner.emplace(Input::normalise(input), i);
            if (!fresh && it->second != i)
                errors.push_back(at + "/inputs: \"" + input + "\" is already bound at /buttons/" +
                                 std::to_string(it->second));
        }
    }
    // The checks since the last stop have all run by now, so their problems are reported together.
    if (errors.size() != before) return std::nullopt;
    return b;
}

std::optional<InputBindings> InputBindings::load(const std::string& path,
                                                 std::vector<std::string>& errors,
                                                 const std::set<std::string>* knownControls) {
    std::string error;
    auto data = readJsonFile(path, &error);
    if (!data) {
        errors.push_back(error);
        return std::nullopt;
    }
    return fromJson(*data, path, errors, knownControls);
}

namespace {
// Walks objects and arrays to any depth and takes the string under "name" wherever an object has
// one; other values end the walk. The set merges duplicates.
void collectNames(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (auto it = j.find("name"); it != j.end() && it->is_string()) out.insert(it->get<std::string>());
        for (const auto& [key, value] : j.items()) collectNames(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) collectNames(value, out);
    }
}
}  // namespace

std::set<std::string> objectNamesInContent(const std::string& contentRoot) {
    std::set<std::string> names;
    for (const char* folder : {"/scenes", "/templates"}) {
        // With an error code, a folder that is absent yields no entries instead of throwing.
        std::error_code ec;
        // Lists the folder itself and does not go into subfolders.
        for (const auto& entry : std::filesystem::directory_iterator(contentRoot + folder, ec)) {
            if (entry.path().extension() != ".json") continue;
            // A file that cannot be read or parsed is passed over without a message, and its names
            // are then absent from the set.
            if (auto data = readJsonFile(entry.path().string(), nullptr)) collectNames(*data, names);
        }
    }
    return names;
}

}  // namespace bb::ui
