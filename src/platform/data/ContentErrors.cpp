/*
 * Logs each reported line at once and stores lines up to the limit kKept in one list shared by the
 * whole process. The count keeps rising past that limit, so it can exceed the number of stored
 * lines.
 */
#include "data/ContentErrors.h"

#include "log/Log.h"

namespace bb {

namespace {
struct State {
    std::vector<std::string> lines;
    std::size_t count = 0;
};
// Built on first use, so reports made during static initialization work too.
State& state() {
    static State s;
    return s;
}
}  // namespace

void ContentErrors::report(const std::string& line) {
    log::error(line);
    State& s = state();
    ++s.count;
    if (s.lines.size() < kKept) s.lines.push_back(line);
}

void ContentErrors::report(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) report(line);
}

const std::vector<std::string>& ContentErrors::lines() { return state().lines; }

std::size_t ContentErrors::count() { return state().count; }

void ContentErrors::clear() {
    state().lines.clear();
    state().count = 0;
}

}  // namespace bb
