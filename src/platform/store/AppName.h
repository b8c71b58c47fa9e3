#pragma once
// The program's name, which names the user's own folders: its data ($XDG_DATA_HOME/<name>, the
// preference store) and its cache ($XDG_CACHE_HOME/<name>, the baked font atlas). The program
// sets it once at its start, before anything looks for those folders; until then it is empty
// and the engine knows no folder of the user's (nothing is kept there).
#include <string>
#include <string_view>

namespace bb {

void setAppName(std::string_view name);
const std::string& appName();

}  // namespace bb
