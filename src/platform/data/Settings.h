#pragma once
// Tunable settings of the program (content/settings.json): ad fill and latency, volumes, frame
// rate, debug drawing… Each setting is declared once with its type (a whole number, a number,
// true or false, or a text), its value and, for numbers, the range it may take; a text may list
// the values it takes. `--set NAME=VALUE` overrides one for a run and is held to the same type
// and range.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bb {

class Settings {
public:
    /// Reads content/settings.json. False and `error` ("file: /pointer: problem") when the file
    /// is broken, a setting lacks its type or range, or a value lies outside its own range.
    static bool load(std::string* error = nullptr);
    /// Applies NAME=VALUE. False and `error` for an unknown name, a value of another type, or
    /// one outside the setting's range (the message names the setting and its range).
    static bool override(std::string_view assignment, std::string* error);

    static bool has(std::string_view name);
    static float getFloat(std::string_view name, float fallback = 0);
    static int getInt(std::string_view name, int fallback = 0);
    static bool getBool(std::string_view name, bool fallback = false);
    static std::string getString(std::string_view name, std::string fallback = {});
    /// Sets a value as it is, unchecked (tests and the program's own switches such as --no-ads).
    static void set(std::string_view name, nlohmann::json value);
    static void reset();
};

}  // namespace bb
