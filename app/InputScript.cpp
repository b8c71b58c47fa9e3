#include "InputScript.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "input/UiInput.h"

namespace bb {

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    InputScript script;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        nlohmann::json j;
        try {
            j = nlohmann::json::parse(line);
        } catch (const nlohmann::json::parse_error&) {
            error = where + "not a JSON object";
            return std::nullopt;
        }
        if (!j.is_object() || !j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0) {
            error = where + "needs \"t\", the time in seconds";
            return std::nullopt;
        }
        ScriptEvent e;
        e.t = j["t"].get<double>();
        int kinds = 0;
        for (auto [key, kind] : {std::pair{"press", ScriptEvent::Kind::Press},
                                 std::pair{"release", ScriptEvent::Kind::Release},
                                 std::pair{"tap", ScriptEvent::Kind::Tap}}) {
            if (!j.contains(key)) continue;
            ++kinds;
            if (!j[key].is_string() || j[key].get<std::string>().empty()) {
                error = where + "\"" + key + "\" needs the name of a control";
                return std::nullopt;
            }
            e.kind = kind;
            e.control = j[key].get<std::string>();
        }
        if (j.contains("stick")) {
            ++kinds;
            const auto& s = j["stick"];
            if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number()) {
                error = where + "\"stick\" needs [x, y]";
                return std::nullopt;
            }
            e.kind = ScriptEvent::Kind::Stick;
            e.stick = {s[0].get<float>(), s[1].get<float>()};
        }
        if (kinds != 1) {
            error = where + "needs exactly one of \"press\", \"release\", \"tap\" or \"stick\"";
            return std::nullopt;
        }
        script.events_.push_back(std::move(e));
    }
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.t < b.t; });
    return script;
}

void InputScript::play(double now, ui::UiInput& input) {
    while (next_ < events_.size() && events_[next_].t <= now + 1e-9) {
        const ScriptEvent& e = events_[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::Press: input.press(e.control); break;
            case ScriptEvent::Kind::Release: input.release(e.control); break;
            case ScriptEvent::Kind::Tap: input.tap(e.control); break;
            case ScriptEvent::Kind::Stick: input.setStick(e.stick); break;
        }
    }
}

}  // namespace bb
