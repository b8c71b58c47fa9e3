#pragma once
// log/: the engine's diagnostic lines. Uses nothing.
//
// Diagnostic lines at two levels. They go to standard error and, once a file is set, to the
// log file; tests capture them to check the game's own messages. Never shown to the player.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace bb::log {

enum class Level { Info, Error };

void write(Level level, std::string_view line);

template <class... Args>
std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

template <class... Args>
void info(const Args&... args) {
    write(Level::Info, concat(args...));
}

template <class... Args>
void error(const Args&... args) {
    write(Level::Error, concat(args...));
}

/// Also append every line to this file (empty path: stop).
void setFile(const std::string& path);
/// Mirror lines to standard error (on by default; tests and quiet tools turn it off).
void setEcho(bool on);
/// Extra listener for every line (the --trace option uses it).
void setListener(std::function<void(Level, std::string_view)> listener);

/// Collects every line written while it lives (nests: the innermost and all outer ones see
/// each line).
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<std::string>& errors() const { return errors_; }
    bool contains(std::string_view text) const;
    void clear();

private:
    friend void write(Level, std::string_view);
    std::vector<std::string> lines_;
    std::vector<std::string> errors_;
};

}  // namespace bb::log
