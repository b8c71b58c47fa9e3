#pragma once
// Tunable settings of the program (content/settings.json): ad fill and latency, volumes, frame
// rate, debug drawing… Nested objects name settings with dots ("ads.fill"). `--set NAME=VALUE`
// overrides one for a run; the value must have the setting's kind.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bb {

class Settings {
public:
    /// Reads content/settings.json. False and `error` when the file is broken.
    static bool load(std::string* error = nullptr);
    /// Applies NAME=VALUE. False and `error` for an unknown name or a value of another kind.
    static bool override(std::string_view assignment, std::string* error);

    static bool has(std::string_view name);
    static float getFloat(std::string_view name, float fallback = 0);
    static int getInt(std::string_view name, int fallback = 0);
    static bool getBool(std::string_view name, bool fallback = false);
    static std::string getString(std::string_view name, std::string fallback = {});
    /// Sets a value (tests and the program's own switches such as --no-ads).
    static void set(std::string_view name, nlohmann::json value);
    static void reset();
};

}  // namespace bb
