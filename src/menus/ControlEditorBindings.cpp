/*
 * Rebinds controls by setting captureNext on the current UiInput and handing the pressed input to
 * bind(). That refuses unknown or already used inputs, puts the new one into the live bindings and
 * stores the list under each control of the binding. applyStored() lays the stored lists over the
 * bindings it is given and keeps a copy of the first ones it sees as the defaults, so it must run
 * before anything alters them. ResetBindings() deletes the stored records and returns to that
 * copy.
 */
#include "menus/ControlEditorBindings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/PrefKeys.h"
#include "input/Input.h"
#include "input/UiInput.h"
#include "log/Log.h"
#include "store/Prefs.h"

namespace bb {

BB_COMPONENT(ControlEditorBindings, "ControlEditorBindings");

namespace {

// content/input.json's bindings, as read at launch.
std::optional<ui::InputBindings>& contentDefaults() {
    // Empty until applyStored() first runs, then kept for the rest of the process.
    static std::optional<ui::InputBindings> defaults;
    return defaults;
}

bool isPad(const std::string& input) { return Input::normalise(input).rfind("pad ", 0) == 0; }

ui::ButtonBinding* bindingOf(ui::InputBindings& bindings, const std::string& control) {
    for (ui::ButtonBinding& b : bindings.buttons)
        if (std::find(b.controls.begin(), b.controls.end(), control) != b.controls.end()) return &b;
    return nullptr;
}

// `input` must already be normalised; only the list's entries are normalised here, so two
// spellings of one key compare equal.
bool has(const std::vector<std::string>& list, const std::string& input) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& s) { return Input::normalise(s) == input; });
}

}  // namespace

void ControlEditorBindings::describe(TypeBuilder<ControlEditorBindings>& t) {
    t.op("Rebind", &ControlEditorBindings::Rebind);
    t.op("ResetBindings", &ControlEditorBindings::ResetBindings);
}

void ControlEditorBindings::reflect(Reflector& r) {
    r.field("controls", controls);
    r.field("rowTexts", rowTexts);
    r.field("messageText", messageText);
}

void ControlEditorBindings::onActivate() {
    showRows();
    say("Click a row, then press a key or pad button");
}

void ControlEditorBindings::onDeactivate() {
    // A capture left armed would let a press rebind a control after this screen is closed.
    if (ui::UiInput* input = ui::UiInput::current()) input->captureNext = nullptr;
}

void ControlEditorBindings::say(const std::string& text) {
    if (messageText) messageText->text = text;
}

void ControlEditorBindings::showRows() {
    ui::UiInput* input = ui::UiInput::current();
    // Stops at the shorter of the two lists, so a control without a text is simply not shown.
    for (std::size_t i = 0; i < controls.size() && i < rowTexts.size(); ++i)
        if (rowTexts[i])
            rowTexts[i]->text = controls[i] + ": " + (input ? describeInputs(input->bindings, controls[i]) : "");
}

std::string ControlEditorBindings::describeInputs(const ui::InputBindings& bindings, const std::string& control) {
    std::string text;
    for (const ui::ButtonBinding& b : bindings.buttons)
        if (std::find(b.controls.begin(), b.controls.end(), control) != b.controls.end())
            for (const std::string& i : b.inputs) text += (text.empty() ? "" : ", ") + i;
    return text.empty() ? "nothing" : text;
}

void ControlEditorBindings::Rebind(const std::string& control) {
    ui::UiInput* input = ui::UiInput::current();
    if (!input) return;
    say("Press a key or pad button for " + control);
    // The capture can fire after this component is gone, so it holds a Ref to test instead of a
    // bare pointer.
    Ref<ControlEditorBindings> self(this);
    input->captureNext = [self, control](const std::string& pressed) {
        if (!self) return;
        // Looked up afresh, because the UiInput current at the click may not be the one current at
        // the press.
        ui::UiInput* router = ui::UiInput::current();
        if (!router) return;
        const std::string why = bind(router->bindings, control, pressed);
        self->showRows();
        self->say(why.empty() ? pressed + " now presses " + control : "Not " + pressed + ": " + why);
    };
}

// Returns an empty string on success, otherwise the reason; a refusal leaves the bindings and the
// stored records untouched.
std::string ControlEditorBindings::bind(ui::InputBindings& bindings, const std::string& control, const std::string& raw) {
    const std::string input = Input::normalise(raw);
    if (input.empty()) return "not a key the game knows";
    ui::ButtonBinding* mine = bindingOf(bindings, control);
    if (!mine) return "no binding presses " + control;
    // The control's own binding is left out of the search, so pressing a key it already has is
    // accepted.
    for (const ui::ButtonBinding& b : bindings.buttons)
        if (&b != mine && has(b.inputs, input)) return "it already presses " + b.controls.front();
    const ui::DirectionInputs& d = bindings.joystick.directions;
    for (const auto* list : {&d.up, &d.down, &d.left, &d.right})
        if (has(*list, input)) return "it already steers the joystick";
    // the new input replaces the ones of its kind: a key the keys, a pad button the buttons
    std::vector<std::string> kept;
    // Only inputs of the other kind are kept: J, K and a pad button, rebound with L, become L and
    // the pad button.
    for (const std::string& i : mine->inputs)
        if (isPad(i) != isPad(input)) kept.push_back(i);
    kept.insert(kept.begin(), raw);
    mine->inputs = kept;
    // Controls that share a binding each get the same record; applyStored() reads the first one's.
    for (const std::string& c : mine->controls)
        PrefKeys::KeyBinding(c).set(nlohmann::json{{"version", kRecordVersion}, {"inputs", kept}}.dump());
    Prefs::flush();
    return {};
}

void ControlEditorBindings::applyStored(ui::InputBindings& bindings) {
    // Taken before the loop changes anything, and only once: a later call could otherwise record
    // rebound keys as the defaults.
    if (!contentDefaults()) contentDefaults() = bindings;
    for (ui::ButtonBinding& b : bindings.buttons) {
        // front() on an empty list is undefined, so a binding without controls gets an empty name
        // here and is skipped on the next line.
        const TextPref pref = PrefKeys::KeyBinding(b.controls.empty() ? "" : b.controls.front());
        if (b.controls.empty() || !pref.exists()) continue;
        // With exceptions turned off, broken text gives a discarded value, which is not an object
        // and so fails the check below.
        const auto j = nlohmann::json::parse(pref.get(), nullptr, false);
        // is_object() has to come first, because value() throws on anything but an object.
        const bool ok = j.is_object() && j.value("version", 0) == kRecordVersion && j.contains("inputs") &&
                        j["inputs"].is_array() && !j["inputs"].empty() &&
                        std::all_of(j["inputs"].begin(), j["inputs"].end(), [](const auto& i) { return i.is_string(); });
        if (!ok) {
            log::error("prefs: ", pref.name, ": not a key binding of version ", kRecordVersion,
                       "; the control keeps the keys of content/input.json");
            continue;
        }
        b.inputs = j["inputs"].template get<std::vector<std::string>>();
    }
}

void ControlEditorBindings::ResetBindings() {
    ui::UiInput* input = ui::UiInput::current();
    // A rebind changes a binding's inputs but not its controls, so the live bindings still name
    // the records that bind() wrote.
    for (const ui::ButtonBinding& b : input ? input->bindings.buttons : std::vector<ui::ButtonBinding>{})
        for (const std::string& c : b.controls) Prefs::deleteKey(PrefKeys::KeyBinding(c).name);
    Prefs::flush();
    if (input && contentDefaults()) input->bindings = *contentDefaults();
    showRows();
    say("The keys of the game are back");
}

}  // namespace bb
