#pragma once
// Problems found in content while the game runs rather than at its start: a level built when
// its root is switched on, an object template spawned, an animation controller first used.
// Each is logged as an error where it is found and kept here, so that the program can refuse
// to go on with broken content (a headless run or a direct entry exits with status 2; a
// window leaves the fight) instead of playing an empty fight.
#include <cstddef>
#include <string>
#include <vector>

namespace bb {

class ContentErrors {
public:
    /// Logs the line ("file: /pointer: problem") as an error and keeps it.
    static void report(const std::string& line);
    static void report(const std::vector<std::string>& lines);
    /// Every line kept since the last clear(), oldest first (at most kKept; later ones are
    /// still logged and counted).
    static const std::vector<std::string>& lines();
    static std::size_t count();
    static void clear();

    static constexpr std::size_t kKept = 100;
};

}  // namespace bb
