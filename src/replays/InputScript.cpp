/*
 * Turns the text of an input script or a replay into a time-ordered list of events and hands them
 * out as the clock advances. Parsing goes line by line: the replay line and the end line are kept
 * aside, step lines go into a list of frame times, and the other lines become events. The first
 * bad line ends the parse with an error, so a half-read script is not returned. Afterwards play
 * and take walk the same event list with one shared cursor, so an event taken by one is gone for
 * the other.
 */
#include "replays/InputScript.h"

#include <algorithm>
#include <sstream>

#include "data/JsonReflect.h"
#include "input/UiInput.h"

namespace bb {

// Each byte is mixed in by XOR before the multiplication, which wraps at 64 bits, and the result
// seeds the next line's call. The added line end makes the split into lines count: "ab", "c" and
// "a", "bc" give different sums. Reading bytes as unsigned keeps UTF-8 text independent of whether
// char is signed.
std::uint64_t replayChecksum(std::uint64_t sum, const std::string& line) {
    for (const unsigned char c : line + "\n") {
        sum ^= c;
        sum *= 1099511628211ull;
    }
    return sum;
}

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
        ++number;
        // Blank lines are skipped but still counted in number, so errors name the line as an
        // editor shows it.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = path + ":" + std::to_string(number);
        // The carriage return goes before the checksum is taken, so a replay whose line ends
        // became CRLF still matches its end line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto j = parseJson(line, where, &error);
        if (!j) return std::nullopt;
        if (script.end_) {
            error = where + ": a line after the replay's end line";
            return std::nullopt;
        }
        if (j->is_object() && j->contains("replay")) {
            // A blank line before the replay line already makes number 2 and is refused here.
            if (number != 1 || j->size() != 1) {
                error = where + ": /replay: the replay line must be the file's first line and stand alone";
                return std::nullopt;
            }
            script.header_ = (*j)["replay"];
            continue;
        }
        if (j->is_object() && j->contains("end")) {
            if (!script.header_) {
                error = where + ": /end: an end line belongs to a replay, whose first line is {\"replay\": ...}";
                return std::nullopt;
            }
            script.end_ = *j;
            continue;
        }
        // Only lines between the replay line and the end line reach this point, the same ones
        // ReplayRecorder::write adds to its sum.
        if (script.header_) script.checksum_ = replayChecksum(script.checksum_, line);
        // Step lines are special in a replay only; in a plain script they fall through to the
        // event reader below. Their "t" is not read, as only their order matters.
        if (script.header_ && j->is_object() && j->contains("step")) {
            const auto& step = (*j)["step"];
            if (!step.is_number() || step.get<double>() < 0 || step.get<double>() > 1) {
                error = where + ": /step: not a frame's time step (0 to 1 s)";
                return std::nullopt;
            }
            script.steps_.push_back(step.get<double>());
            continue;
        }
        JsonReader r(*j, where);
        ScriptEvent e;
        // Counts the event keys found, since e.kind starts as Tap and would hide a line without
        // one. A line with both "tap" and "key" reaches 2 and is refused below.
        int kinds = 0;
        if (r.expectObject()) {
            r.require("t", e.t, Range{0.0, 1e9});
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
            r.at("padStick", [&] {
                ++kinds;
                e.kind = ScriptEvent::Kind::PadStick;
                r.read(e.stick);
            });
            r.at("pointer", [&] {
                ++kinds;
                e.kind = ScriptEvent::Kind::Pointer;
                std::string phase;
                if (!r.read(phase)) return;
                if (phase == "down") e.phase = ScriptEvent::Phase::Down;
                else if (phase == "move") e.phase = ScriptEvent::Phase::Move;
                else if (phase == "up") e.phase = ScriptEvent::Phase::Up;
                else r.fail("takes \"down\", \"move\" or \"up\", got \"" + phase + "\"");
            });
            if (e.kind == ScriptEvent::Kind::Pointer) {
                r.require("id", e.pointer, Range{-1e6, 1e6});
                r.require("at", e.stick);
            }
            for (auto [key, kind] : {std::pair{"key", ScriptEvent::Kind::Key}, std::pair{"pad", ScriptEvent::Kind::Pad}})
                r.at(key, [&, kind = kind] {
                    ++kinds;
                    e.kind = kind;
                    if (r.read(e.control) && e.control.empty()) r.fail("needs the name of a key or button");
                });
            const bool keyLike = e.kind == ScriptEvent::Kind::Key || e.kind == ScriptEvent::Kind::Pad;
            if (keyLike) r.require("down", e.down);
            r.checkUnknownKeys();
            if (r.ok() && kinds != 1)
                r.fail("needs exactly one of \"press\", \"release\", \"tap\", \"stick\", \"key\", \"pad\", "
                       "\"padStick\" or \"pointer\"");
        }
        if (!r.ok()) {
            error = r.errors().front();
            return std::nullopt;
        }
        script.events_.push_back(std::move(e));
    }
    // Stable, so events with equal times keep their order in the file: a press and a release both
    // at 0.5 stay in that order.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
    return script;
}

std::vector<ScriptEvent> InputScript::take(double now) {
    // The small tolerance absorbs rounding in a clock summed from steps: ten steps of 0.1 add up
    // to just under 1.0, yet an event at 1.0 is due on that frame.
    std::vector<ScriptEvent> due;
    while (next_ < events_.size() && events_[next_].t <= now + 1e-9) due.push_back(events_[next_++]);
    return due;
}

void InputScript::play(double now, ui::UiInput& input) {
    // Uses the same cursor and tolerance as take, so an event recorded at a frame's time is played
    // on that frame, once.
    while (next_ < events_.size() && events_[next_].t <= now + 1e-9) {
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::Press: input.press(e.control); break;
            case ScriptEvent::Kind::Release: input.release(e.control); break;
            case ScriptEvent::Kind::Tap: input.tap(e.control); break;
            case ScriptEvent::Kind::Stick: input.setStick(e.stick); break;
            case ScriptEvent::Kind::Key: input.push(ui::KeyInput{e.control, e.down}); break;
            case ScriptEvent::Kind::Pad: input.push(ui::GamepadButtonInput{e.control, e.down}); break;
            case ScriptEvent::Kind::PadStick: input.push(ui::GamepadStickInput{e.stick}); break;
            case ScriptEvent::Kind::Pointer: {
                using P = ui::PointerInput::Phase;
                const P phase = e.phase == ScriptEvent::Phase::Down ? P::Down
                                : e.phase == ScriptEvent::Phase::Move ? P::Move
                                                                      : P::Up;
                input.push(ui::PointerInput{phase, e.pointer, e.stick});
                break;
            }
        }
    }
}

}  // namespace bb
