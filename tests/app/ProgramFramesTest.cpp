// The program's frame step driven from outside, as a browser calls it once a frame: a loop of
// the test's own runs the program in this process, and the run ends with the result line and
// the exit status that the program gives when it runs alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Program.h"
#include "ProgramRun.h"
#include "TestDir.h"
#include "scene/Time.h"

namespace {

namespace fs = std::filesystem;

fs::path freshPrefs(const std::string& name) {
    const fs::path file = bb::test::testDir("app") / (name + ".db");
    for (const char* end : {"", "-wal", "-shm"}) fs::remove(file.string() + end);
    return file;
}

struct OuterRun {
    bool started = false;
    long frames = 0;  ///< calls of frame() that said to go on
    bool overStays = true;  ///< once over, frame() ran nothing more and kept saying so
    int status = -1;
    std::string out;
    std::string resultLine;  ///< the last "result: " line
};

/// Runs the program in this process: start, then frame() from this loop (at most `stopAfter`
/// times, when given), then finish().
OuterRun runOuter(const std::string& args, std::optional<long> stopAfter = std::nullopt) {
    std::vector<std::string> words{"brawlbelt"};
    std::istringstream in(args);
    for (std::string w; in >> w;) words.push_back(w);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    OuterRun run;
    testing::internal::CaptureStdout();
    {
        bb::Program program;
        run.started = program.start(static_cast<int>(words.size()), argv.data());
        if (run.started) {
            while ((!stopAfter || run.frames < *stopAfter) && program.frame()) ++run.frames;
            if (!stopAfter || run.frames < *stopAfter) {
                const auto framesRun = bb::Time::frameCount();
                run.overStays = !program.frame() && !program.frame() && bb::Time::frameCount() == framesRun;
            }
        }
        run.status = program.finish();
    }
    run.out = testing::internal::GetCapturedStdout();
    const std::size_t at = run.out.rfind("result: ");
    if (at != std::string::npos) run.resultLine = run.out.substr(at, run.out.find('\n', at) - at);
    return run;
}

// Each case runs twice from a fresh store: in this process through the test's loop, and as
// the program on its own. `stopAfter`: the test's loop stops there, as --frames stops the
// program (the fight still on is lost).
struct FightCase {
    const char* name;
    const char* args;
    std::optional<long> stopAfter;
    int status;
};

TEST(ProgramFrames, AnOuterLoopOfFramesEndsAsTheProgramDoes) {
    const FightCase cases[] = {
        {"adventure", "--mode 0 --belt 1 --level 1 --autoplay --seed 7", std::nullopt, 0},
        {"duel", "--mode 1 --autoplay --seed 2", std::nullopt, 0},
        {"idle", "--mode 0 --belt 1 --level 2 --autoplay --autoplay-idle 2 --seed 3", std::nullopt, 1},
        {"cut", "--mode 0 --belt 1 --level 1 --autoplay --seed 3", 300, 1},
    };
    for (const FightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string prefs = " --no-ads --prefs " + freshPrefs(std::string(c.name) + "-outer").string();
        const OuterRun outer = runOuter(std::string("--headless ") + c.args + prefs, c.stopAfter);
        const std::string alone = c.stopAfter ? " --frames " + std::to_string(*c.stopAfter) : "";
        const bb::test::ProgramRun program = bb::test::runHeadless(
            c.args + alone + " --no-ads --prefs " + freshPrefs(std::string(c.name) + "-alone").string(), {},
            "2>/dev/null");

        ASSERT_TRUE(outer.started);
        EXPECT_GT(outer.frames, 60);
        EXPECT_TRUE(outer.overStays) << "frame() ran again after the run was over";
        ASSERT_FALSE(program.resultLine.empty()) << program.out;
        EXPECT_EQ(outer.resultLine, program.resultLine);
        EXPECT_EQ(outer.status, program.status);
        EXPECT_EQ(outer.status, c.status);
        if (c.stopAfter) {
            EXPECT_EQ(outer.frames, *c.stopAfter);
            EXPECT_NE(outer.resultLine.find("result: lost"), std::string::npos) << outer.resultLine;
        }
    }
}

// A start with nothing to run leaves no frame to call, and finish() gives the status the
// program exits with.
TEST(ProgramFrames, AStartWithNothingToRunFinishesWithItsStatus) {
    struct Case {
        const char* args;
        int status;
    };
    const Case cases[] = {
        {"--help", 0},
        {"--bogus", 2},
        {"--headless --mode 0 --belt 1 --level 1 --screenshot /nonexistent/dir/x.png", 2},
        {"--headless --input /nonexistent/replay.jsonl", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const OuterRun outer = runOuter(c.args);
        EXPECT_FALSE(outer.started);
        EXPECT_EQ(outer.frames, 0);
        EXPECT_EQ(outer.status, c.status);
        EXPECT_EQ(outer.resultLine, "");
    }
}

}  // namespace
