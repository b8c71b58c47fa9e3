#pragma once
// The program run from a test as a player's script would run it: headless, through the shell,
// its standard output read whole, its exit status and its last result line kept.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace bb::test {

struct ProgramRun {
    int status = -1;         ///< the exit status; -1 when it did not exit normally
    std::string out;         ///< standard output (and whatever `stderrTo` sent there)
    std::string resultLine;  ///< the last "result: " line, or empty
};

/// `env` assignments come before the program; `stderrTo` is the shell's redirection of its
/// standard error ("2>&1" to read it with the output, "2>/dev/null" to drop it).
inline ProgramRun runHeadless(const std::string& args, const std::string& env = {},
                              const std::string& stderrTo = "2>&1") {
    const std::string command = "SDL_AUDIODRIVER=dummy " + env + " " + BB_BINARY_DIR + "/brawlbelt --headless " + args +
                                " " + stderrTo;
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const std::size_t at = run.out.rfind("result: ");
    if (at != std::string::npos) run.resultLine = run.out.substr(at, run.out.find('\n', at) - at);
    return run;
}

}  // namespace bb::test
