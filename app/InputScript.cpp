/*
 * Reads timed input events, one JSON object a line, and feeds them to the UI input as the caller's
 * clock reaches them. Loading hands the file's text to the parser, which gives up at the first bad
 * line and sorts the events by time. Playing moves a cursor through that sorted list, so each
 * event is delivered once.
 */
#include "InputScript.h"

#include <algorithm>
#include <sstream>

#include "data/JsonReflect.h"
#include "input/UiInput.h"

namespace bb {

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    const auto text = readTextFile(path, &error);
    if (!text) return std::nullopt;
    return parse(*text, path, error);
}

std::optional<InputScript> InputScript::parse(std::string_view text, const std::string& path, std::string& error) {
    std::istringstream in{std::string(text)};
    InputScript script;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines count too, so the number in an error matches the file.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = path + ":" + std::to_string(number);
        const auto j = parseJson(line, where, &error);
        if (!j) return std::nullopt;
        JsonReader r(*j, where);
        ScriptEvent e;
        // Counts the event keys found: a line with both "press" and "tap" reaches 2, one with only
        // "t" stays at 0, and both are refused below.
        int kinds = 0;
        if (r.expectObject()) {
            r.require("t", e.t, Range{0.0, 1e9});
            // The init-capture copies kind, since C++17 lambdas cannot capture a structured
            // binding directly.
            for (auto [key, kind] : {std::pair{"press", ScriptEvent::Kind::Press},
                                     std::pair{"release", ScriptEvent::Kind::Release},
                                     std::pair{"tap", ScriptEvent::Kind::Tap}})
                r.at(key, [&, kind = kind] {
                    ++kinds;
                    e.kind = kind;
                    if (r.read(e.control) && e.control.empty()) r.fail("needs the name of a control");
                });
            r.at("stick", [&] {
                ++kinds;
                e.kind = ScriptEvent::Kind::Stick;
                r.read(e.stick);
            });
            for (auto [key, kind] : {std::pair{"key", ScriptEvent::Kind::Key}, std::pair{"pad", ScriptEvent::Kind::Pad}})
                r.at(key, [&, kind = kind] {
                    ++kinds;
                    e.kind = kind;
                    if (r.read(e.control) && e.control.empty()) r.fail("needs the name of a key or button");
                });
            // The kind defaults to Tap, so a line naming no event is not also asked for "down".
            const bool keyLike = e.kind == ScriptEvent::Kind::Key || e.kind == ScriptEvent::Kind::Pad;
            if (keyLike) r.require("down", e.down);
            r.checkUnknownKeys();
            if (r.ok() && kinds != 1)
                r.fail("needs exactly one of \"press\", \"release\", \"tap\", \"stick\", \"key\" or \"pad\"");
        }
        if (!r.ok()) {
            error = r.errors().front();
            return std::nullopt;
        }
        script.events_.push_back(std::move(e));
    }
    // Stable, so a press and release both at 0.5 keep their order in the file.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
    return script;
}

void InputScript::play(double now, ui::UiInput& input) {
    // The tolerance absorbs rounding: ten steps of 0.1 add up to just under 1.0, yet an event at
    // 1.0 still plays then. Several due events go out in one call.
    while (next_ < events_.size() && events_[next_].t <= now + 1e-9) {
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::Press: input.press(e.control); break;
            case ScriptEvent::Kind::Release: input.release(e.control); break;
            case ScriptEvent::Kind::Tap: input.tap(e.control); break;
            case ScriptEvent::Kind::Stick: input.setStick(e.stick); break;
            case ScriptEvent::Kind::Key: input.push(ui::KeyInput{e.control, e.down}); break;
            case ScriptEvent::Kind::Pad: input.push(ui::GamepadButtonInput{e.control, e.down}); break;
        }
    }
}

}  // namespace bb
