/*
 * Fans each diagnostic line out to standard error, a log file, the living Capture objects and one
 * listener. These targets sit in a single State whose mutex guards both write() and the setters.
 * Captures enter and leave its list in their constructor and destructor.
 */
#include "log/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace bb::log {
namespace {
struct State {
    std::mutex mutex;
    std::ofstream file;
    bool echo = true;
    std::function<void(Level, std::string_view)> listener;
    std::vector<Capture*> captures;
};
State& state() {
    // Built on first use, so logging works even during static initialisation elsewhere.
    static State s;
    return s;
}
}  // namespace

void write(Level level, std::string_view line) {
    State& s = state();
    std::function<void(Level, std::string_view)> listener;
    {
        std::lock_guard lock(s.mutex);
        const char* tag = level == Level::Error ? "error: " : "";
        if (s.echo) std::fprintf(stderr, "%s%.*s\n", tag, int(line.size()), line.data());
        if (s.file.is_open()) {
            s.file << tag << line << '\n';
            s.file.flush();
        }
        for (Capture* c : s.captures) {
            c->lines_.emplace_back(line);
            // Errors land in both lists, without the "error: " tag.
            if (level == Level::Error) c->errors_.emplace_back(line);
        }
        // Copied here and called after the lock is released: the mutex is not recursive, so a
        // listener that logs or calls a setter would otherwise deadlock.
        listener = s.listener;
    }
    if (listener) listener(level, line);
}

void setFile(const std::string& path) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails.
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void setEcho(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

void setListener(std::function<void(Level, std::string_view)> listener) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.listener = std::move(listener);
}

Capture::Capture() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

Capture::~Capture() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

bool Capture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

void Capture::clear() {
    lines_.clear();
    errors_.clear();
}

}  // namespace bb::log
