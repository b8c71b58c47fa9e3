#pragma once
// Packaged resources under content/, looked up by name: "GameSettings" is
// content/GameSettings.json, "EnemyNames" content/EnemyNames.txt, a template "Fireball"
// content/templates/Fireball.json; a name may also be a relative path without extension
// ("animators/Humanoid").
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/JsonReflect.h"  // readJsonFile, for the loaders of resources

namespace bb {

class Resources {
public:
    /// The content folder (default: the source tree's content/, or $BB_CONTENT).
    static const std::string& root();
    static void setRoot(std::string folder);

    /// Full path of the resource with one of the extensions (".json", ".txt" if none given).
    static std::optional<std::string> path(std::string_view name, std::string_view extension = {});
    /// Parsed JSON, cached. On failure, null and `error` names the file and the problem.
    static const nlohmann::json* json(std::string_view name, std::string* error = nullptr);
    /// A text resource, whole.
    static std::optional<std::string> text(std::string_view name);
    /// Lines of a text resource, without empty lines and trailing blanks.
    static std::vector<std::string> lines(std::string_view name);

    static bool hasTemplate(std::string_view name);
    /// The parsed template file content/templates/<name>.json.
    static const nlohmann::json* templateJson(std::string_view name, std::string* error = nullptr);
    static std::optional<std::string> templatePath(std::string_view name);

    /// Forget cached files (tests that write content).
    static void clearCache();
};

}  // namespace bb
