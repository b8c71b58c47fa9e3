#pragma once
// The designer files of the rewards under content/rewards/ (prizes, the wheel's easing curves,
// the calendar, the chest's count-up steps). Each reader names the file, the JSON path and the
// problem on bad data; the caller logs it and goes on without that piece.
#include <functional>
#include <string>
#include <string_view>

#include "data/JsonReflect.h"

namespace bb {

/// Reads content/rewards/<name>.json: its "version" must be 1, `fn` reads the rest, and keys
/// nobody read (other than "description") are problems. False with the first problem in `error`.
bool readRewardFile(std::string_view name, std::string* error,
                    const std::function<void(JsonReader&)>& fn);

}  // namespace bb
