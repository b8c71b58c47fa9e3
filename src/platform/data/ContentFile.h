#pragma once
// One of the game's own tables in the content folder, read through the one reader: the file,
// its version and its fields, every fault named by the file and the JSON path.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonReflect.h"
#include "data/Resources.h"

namespace bb {

/// content/<resource>.json, version 1, its fields read by fn and a "description" allowed
/// beside them. False with the first problem in `error` (a missing file is one).
bool readContentTable(std::string_view resource, const std::function<void(JsonReader&)>& fn, std::string* error);

/// content/<relative> handed to parse(json, file, errors); nothing, with every problem in
/// `error` a line each, when it cannot be read or parse finds faults.
template <class T, class Parse>
std::optional<T> readContentFile(std::string_view relative, Parse&& parse, std::string* error) {
    const std::string file = Resources::root() + "/" + std::string(relative);
    std::string why;
    auto data = readJsonFile(file, &why);
    if (!data) {
        if (error) *error = why.empty() ? file + ": cannot be read" : why;
        return std::nullopt;
    }
    std::vector<std::string> errors;
    std::optional<T> value = parse(*data, file, errors);
    if (!value && error) {
        *error = errors.empty() ? file + ": cannot be read" : errors.front();
        for (std::size_t i = 1; i < errors.size(); ++i) *error += "\n" + errors[i];
    }
    return value;
}

}  // namespace bb
