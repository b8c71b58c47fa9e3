// The program's command line: bad options are refused with a message and exit status 2.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <regex>
#include <string>

namespace {
// Runs the built program as a child process through the shell and judges it by exit status and
// printed text. run builds the command, joins standard error to the captured output and turns the
// wait status into an exit code, and the tests search that output for a message. The two content
// tests copy the content folder, break one file and point BB_CONTENT at the copy, so the folder
// copied from is left alone. Runs made through run share one preference store in the build folder.
struct RunResult {
    int status;
    std::string output;
};
// env stands directly before the program's path, so a value that is not empty must end in a space,
// as "SDL_AUDIODRIVER=dummy " does. args goes to the shell as it is: spaces split it into options,
// and quotes inside it work, which the --clock case with a date and a time relies on.
RunResult run(const std::string& args, const std::string& env = {}) {
    const std::string cmd = env + std::string(BB_BINARY_DIR) + "/brawlbelt --prefs " +
                            std::string(BB_BINARY_DIR) + "/program-test-prefs.sqlite " + args +
                            " 2>&1";
    // popen captures standard output alone; the 2>&1 at the end of the command is what brings
    // error messages into the same text.
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 512> buf;
    while (pipe && fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    // Called after the loop has read to the end of the output; pclose then waits for the child and
    // returns its wait status.
    const int status = pipe ? pclose(pipe) : -1;
    // A wait status is not the exit code itself: on Linux an exit with 2 arrives as 512, and
    // WEXITSTATUS turns it back into 2. If popen failed, status is -1, which does not count as a
    // normal exit, so the caller gets -1 and no test takes that for 0 or 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}
}  // namespace

TEST(ProgramTest, RejectsBadOptionsWithAMessage) {
    const std::string hugeScript = std::string(BB_BINARY_DIR) + "/program-test-huge.jsonl";
    std::ofstream(hugeScript) << "{\"t\": 0.5, \"press\": \"Punch\"}\n{\"t\": 1e400, \"press\": \"Punch\"}\n";
    // Kept in a variable because the table below stores a bare pointer from c_str(), which is
    // valid only while this string lives unchanged.
    const std::string hugeScriptArgs = "--headless --frames 1 --input " + hugeScript;
    struct Case {
        const char* args;
        const char* message;
    };
    // Each message is a part of the expected output, so it may leave out the end. 4294968576 is
    // 2^32 + 1280: cut to 32 bits it would become 1280, a good width, so the range must be checked
    // on the full number. 2027/02/30 has fields that look right but names no day in the calendar.
    // Belt 1 with level 6 is refused just like belt 99, so an existing belt is not enough.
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
        {"--headless --frames 1 --input /tmp", "/tmp: cannot be read: it is a folder"},
        {hugeScriptArgs.c_str(), "program-test-huge.jsonl:2: /: not valid JSON: number overflow"},
        // Every setting holds to its declared type and range.
        {"--headless --frames 2 --set ads.fill=1e400", "setting \"ads.fill\" takes a number from 0 to 1, got \"1e400\""},
        {"--headless --frames 2 --set ads.fill=5", "setting \"ads.fill\" takes a number from 0 to 1, got \"5\""},
        {"--headless --frames 2 --set ads.latency=-1", "setting \"ads.latency\" takes a number from 0 to 60"},
        {"--headless --frames 2 --set headless.frameTime=0", "setting \"headless.frameTime\" takes a number from 0.001"},
        {"--headless --frames 2 --set window.width=1e30", "setting \"window.width\" takes a whole number from 320 to 7680"},
        {"--headless --frames 2 --set window.width=4294968576", "takes a whole number from 320 to 7680"},
        {"--headless --frames 2 --set window.vsync=1", "setting \"window.vsync\" takes true or false"},
        {"--headless --frames 2 --set autoplay.claim=lots", "takes one of none, double, triple, got \"lots\""},
        // A fight with no content is refused, not played empty and counted as lost.
        {"--headless --frames 2 --mode 0 --belt 99 --level 999", "belt 99 has no level 999"},
        {"--headless --frames 2 --mode 0 --belt 1 --level 6", "belt 1 has no level 6"},
        {"--headless --frames 2 --mode 2 --level 9", "Destruction level 9 cannot be entered"},
        // A picture that cannot be written is known before the run.
        {"--headless --frames 1 --screenshot /tmp", "--screenshot /tmp: is a folder"},
        {"--headless --frames 1 --screenshot /nonexistent/shot.png", "the folder /nonexistent does not exist"},
    };
    for (const Case& c : cases) {
        // SDL's dummy audio driver lets the program run on a machine with no sound device.
        const RunResult r = run(c.args, "SDL_AUDIODRIVER=dummy ");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
        // A refused command must not report an outcome as well, even when the right message and
        // status are there.
        EXPECT_EQ(r.output.find("result:"), std::string::npos) << c.args << "\n" << r.output;
    }
}

// A full disk is only known when the picture is written: the run still fails, whatever the fight.
TEST(ProgramTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // Mesa's drivers keep allocations the leak checker cannot attribute (as in the window tests).
    const RunResult r = run("--headless --frames 1 --screenshot /dev/full", "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy ");
    // On Linux /dev/full can be opened for writing but fails each write for lack of space, so the
    // failure shows up at the write and not in a check of the path before the run.
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("screenshot: cannot write /dev/full: No space left on device"), std::string::npos) << r.output;
    // The program must not also claim that the picture was written.
    EXPECT_EQ(r.output.find("wrote"), std::string::npos) << r.output;
}

TEST(ProgramTest, WithNoDataFolderTheStoreNeedsAPath) {
    // env -u takes both variables out of the child's environment only; the test process keeps its
    // own.
    const std::string noFolder = "env -u HOME -u XDG_DATA_HOME SDL_AUDIODRIVER=dummy ";
    // Spelled out rather than passed to run, because run puts --prefs in front of the arguments
    // and this case needs a command without it.
    const std::string cmd = noFolder + BB_BINARY_DIR + "/brawlbelt --headless --frames 1 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 512> buf;
    while (pipe && fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    const int status = pipe ? pclose(pipe) : -1;
    // The same reading of the wait status as in run: -1 stands for a child that did not start or
    // did not exit normally.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_NE(out.find("no data folder for the preference store"), std::string::npos) << out;
    // With --prefs it runs.
    EXPECT_EQ(run("--headless --frames 1", noFolder).status, 0);
}

TEST(ProgramTest, RunsAHeadlessSceneForFramesOrSeconds) {
    // No --mode is given here, so a run without a fight also has to end with status 0, bounded by
    // frames or by seconds.
    EXPECT_EQ(run("--headless --frames 5").status, 0);
    EXPECT_EQ(run("--headless --seconds 0.5 --seed 3 --set ads.fill=0.5").status, 0);
    // run still puts --prefs in front, so --help has to work after another option.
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
        // nullptr removes the file instead of replacing its text.
        const char* text;
        const char* message;
    };
    // A text here replaces the whole file, so it needs its own version. List positions in a
    // pointer count from zero: /layers/1 is the 7, the second entry. 1e400 fails in the parser and
    // is reported at the root, whereas 5 parses and is reported at the value that breaks its range
    // [0, 1].
    const Case cases[] = {
        {"physics.json", R"({"version": 1, "layers": ["Default", 7]})", "physics.json: /layers/1: expected a text, got 7"},
        {"input.json", R"({"version": 1, "joystick": {"deadZone": 1e400}})", "input.json: /: not valid JSON: number overflow"},
        {"input.json", nullptr, "input.json: cannot be read"},
        {"settings.json", R"({"version": 2, "settings": {"ads.fill": {"type": "number", "value": 1}}})",
         "settings.json: /settings/ads.fill/range: missing"},
        {"settings.json", R"({"version": 2, "settings": {"ads.fill": {"type": "number", "value": 5, "range": [0, 1]}}})",
         "settings.json: /settings/ads.fill/value: 5 is out of range [0, 1]"},
    };
    for (const Case& c : cases) {
        // Starting from a fresh copy makes the file broken by the case before whole again. The
        // removal has to come first, as a recursive copy without an overwrite option fails on
        // files that already exist; removing a folder that is not there is no error.
        fs::remove_all(content);
        fs::copy(BB_CONTENT_DIR, content, fs::copy_options::recursive);
        // Opening the stream empties the copied file, and the temporary closes at the end of the
        // statement, before the program starts.
        if (c.text) std::ofstream(content / c.file) << c.text;
        else fs::remove(content / c.file);
        // The space after the path separates the variable from the program's own path in the
        // command.
        const RunResult r = run("--headless --frames 1", "SDL_AUDIODRIVER=dummy BB_CONTENT=" + content.string() + " ");
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
    // The checks in the loop are EXPECTs, which do not leave the test, so the folder is removed
    // after a failed case too.
    fs::remove_all(content);
}

// Broken fight content is an error before any fight: the program names what is wrong and exits
// with status 2, instead of playing an empty fight and reporting it lost. The files are those
// of a content folder of one's own (BB_CONTENT), animators included.
TEST(ProgramTest, BrokenFightContentStopsTheProgramBeforeTheFight) {
    namespace fs = std::filesystem;
    // A different folder from the one in the test above, so the two do not delete each other's
    // copies if they run side by side.
    const fs::path content = fs::path(BB_BINARY_DIR) / "program-test-fight-content";
    struct Case {
        const char* file;
        const char* from;  ///< a pattern of the text replaced (its first match); nullptr: the whole file
        const char* to;    ///< nullptr: the file is removed
        const char* message;
    };
    // The pattern cases change one value and leave the rest of the file as it was, so the message
    // can be tied to that value. 1e10 is a whole number and fails only on the range [1, 64]; it is
    // printed as 10000000000.0 because it was written as a floating-point number. "EnemyNobody" is
    // a well-formed text and fails later, when the template of that name is looked for.
    const Case cases[] = {
        {"levels/Belt1Level1.json", "\"prize\": [0-9]+", "\"prize\": \"lots\"",
         "levels/Belt1Level1.json: /prize: expected a whole number, got \"lots\""},
        {"levels/Belt1Level1.json", "\"prize\": [0-9]+", "\"prize\": 1e400", "Belt1Level1.json: /: not valid JSON: number overflow"},
        {"levels/Belt1Level1.json", "\"maxAttackers\": [0-9]+", "\"maxAttackers\": 1e10",
         "Belt1Level1.json: /maxAttackers: 10000000000.0 is out of range [1, 64]"},
        {"levels/Belt1Level1.json", nullptr, nullptr, "no content/levels/Belt1Level1.json"},
        {"levels/Belt1Level1.json", "\"EnemyThug\"", "\"EnemyNobody\"", "no template \"EnemyNobody\""},
        {"templates/FighterKenta.json", nullptr, "{\"version\": 1, \"object\": ", "FighterKenta.json: /: not valid JSON"},
        {"animators/Humanoid.json", nullptr, "{\"version\": 1, \"states\": 5}", "animators/Humanoid.json: /states: expected an object, got 5"},
    };
    for (const Case& c : cases) {
        fs::remove_all(content);
        fs::copy(BB_CONTENT_DIR, content, fs::copy_options::recursive);
        const fs::path file = content / c.file;
        if (!c.to) {
            fs::remove(file);
        } else {
            std::ifstream in(file);
            // The empty braces are the end-of-stream iterator, so the whole file is in text before
            // the same path is opened for writing below.
            std::string text{std::istreambuf_iterator<char>(in), {}};
            // With no pattern the new text stands for the whole file; otherwise the first match is
            // cut out and replaced. The match refers into text, so its position and length are
            // taken before replace changes the string. A pattern that matches nothing fails the
            // test by itself, as the file would then go out unbroken.
            if (!c.from) text = c.to;
            else if (std::smatch m; std::regex_search(text, m, std::regex(c.from))) text.replace(m.position(0), m.length(0), c.to);
            else ADD_FAILURE() << c.file << " holds no " << c.from;
            std::ofstream(file, std::ios::trunc) << text;
        }
        // Mode 0, belt 1, level 1 is the fight whose level file the cases break. The 30 seconds
        // bound the run in case broken content is accepted after all.
        const RunResult r = run("--headless --mode 0 --belt 1 --level 1 --seconds 30",
                                "SDL_AUDIODRIVER=dummy BB_CONTENT=" + content.string() + " ");
        EXPECT_EQ(r.status, 2) << c.message << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("result:"), std::string::npos) << r.output;
    }
    fs::remove_all(content);
}
