// The program's command line: bad options are refused with a message and exit status 2.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <string>

namespace {
// The status is the program's exit code, or -1 when it did not exit normally; the output holds
// both of its streams.
struct RunResult {
    int status;
    std::string output;
};
// Builds one shell command, so args may carry shell quoting, as the --clock case does. The env
// text goes directly in front of the program path and must end with a space. The separate
// preferences file keeps the runs away from a player's own settings.
RunResult run(const std::string& args, const std::string& env = {}) {
    const std::string cmd = env + std::string(BB_BINARY_DIR) + "/brawlbelt --prefs " +
                            std::string(BB_BINARY_DIR) + "/program-test-prefs.sqlite " + args +
                            " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 512> buf;
    while (pipe && fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    // Reading to the end first lets the program finish writing; pclose then waits for it and
    // returns a wait status, not the exit code itself.
    const int status = pipe ? pclose(pipe) : -1;
    // An ending by signal or a failed popen gives -1, which matches neither the 0 nor the 2 the
    // tests look for.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
}  // namespace

TEST(ProgramTest, RejectsBadOptionsWithAMessage) {
    struct Case {
        const char* args;
        const char* message;
    };
    // Messages are matched as parts of the output, so a row may give just the beginning. The first
    // --clock row has the right shape but names a day that does not exist, and must be refused
    // like plain words are.
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--seed", "--seed needs a whole number"},
        {"--seed 12x", "--seed expects a whole number, got '12x'"},
        {"--frames 0", "--frames expects a whole number of at least 1"},
        {"--seconds -3", "--seconds expects a positive number, got '-3'"},
        {"--seconds abc", "--seconds expects a positive number"},
        {"--mode 7 --belt 1 --level 1", "--mode expects a whole number from 0 to 3, got '7'"},
        {"--belt 1 --level 2", "--belt and --level go with --mode"},
        {"--mode 0 --belt 1", "--belt and --level are given together"},
        {"--set nonsense", "--set expects NAME=VALUE"},
        {"--pref =3", "--pref expects KEY=VALUE"},
        {"--trace-positions", "--trace-positions goes with --trace"},
        {"--headless --set nosuch.setting=1", "unknown setting \"nosuch.setting\""},
        {"--headless --set ads.fill=lots", "setting \"ads.fill\" takes a number"},
        {"--headless --scene NoSuchScene --frames 1", "no scene named 'NoSuchScene'"},
        {"--headless --frames 1 --input /nonexistent/script.jsonl", "script.jsonl: cannot be read"},
        {"--clock '2027/02/30 10:00:00'", "--clock expects a local time \"YYYY/MM/DD HH:MM:SS\", got '2027/02/30 10:00:00'"},
        {"--clock tomorrow", "--clock expects a local time"},
        {"--clock", "--clock needs a local time"},
    };
    for (const Case& c : cases) {
        const RunResult r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
}

// Both limits have to end the run by themselves with status 0; a limit that was ignored would
// leave the test waiting in pclose.
TEST(ProgramTest, RunsAHeadlessSceneForFramesOrSeconds) {
    EXPECT_EQ(run("--headless --frames 5").status, 0);
    EXPECT_EQ(run("--headless --seconds 0.5 --seed 3 --set ads.fill=0.5").status, 0);
    const RunResult help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--autoplay"), std::string::npos);
}

// Content read at start is checked before anything runs: a broken file stops the program
// with the file, the JSON path and the problem.
TEST(ProgramTest, BrokenStartUpContentStopsTheProgramWithWhatIsWrong) {
    namespace fs = std::filesystem;
    const fs::path content = fs::path(BB_BINARY_DIR) / "program-test-content";
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // In the first row the 7 is element 1 of layers, hence the path /layers/1. In the second,
    // 1e400 is too large for a double, so the JSON parser itself refuses it. A null text means the
    // file is deleted.
    const Case cases[] = {
        {"physics.json", R"({"version": 1, "layers": ["Default", 7]})", "physics.json: /layers/1: expected a text, got 7"},
        {"input.json", R"({"version": 1, "joystick": {"deadZone": 1e400}})", "input.json: /: not valid JSON: number overflow"},
        {"input.json", nullptr, "input.json: cannot be read"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy. The old one has to go first, both to undo the
        // previous damage and because fs::copy fails on files that already exist.
        fs::remove_all(content);
        fs::copy(BB_CONTENT_DIR, content, fs::copy_options::recursive);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the program starts.
        if (c.text) std::ofstream(content / c.file) << c.text;
        else fs::remove(content / c.file);
        const RunResult r = run("--headless --frames 1", "SDL_AUDIODRIVER=dummy BB_CONTENT=" + content.string() + " ");
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    fs::remove_all(content);
}
