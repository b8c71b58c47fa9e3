// A fight played in a window (on the real clock, frames as fast as they come) and recorded with
// --record replays headless frame for frame: the same trace.
#include <gtest/gtest.h>

#include "TestDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using bb::test::readFile;

// The trace without the result line: a window's fight goes on after --seconds ends the run,
// so only the replay, headless, decides it.
std::string traceOnly(const std::string& out) {
    std::stringstream in(out);
    std::string kept;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("result: ", 0) != 0) kept += line + "\n";
    return kept;
}

TEST(RecordedWindowFight, ReplaysHeadlessToTheSameTrace) {
    const fs::path dir = bb::test::testDir("recorded_window");
    const fs::path keys = dir / "keys.jsonl", replay = dir / "fight.replay.jsonl", prefs = dir / "prefs.db";
    fs::remove(prefs);
    std::ofstream(keys) << "{\"t\": 0.3, \"key\": \"Return\", \"down\": true}\n"
                           "{\"t\": 0.35, \"key\": \"Return\", \"down\": false}\n"
                           "{\"t\": 0.4, \"key\": \"Return\", \"down\": true}\n"
                           "{\"t\": 0.45, \"key\": \"Return\", \"down\": false}\n"
                           "{\"t\": 0.6, \"key\": \"D\", \"down\": true}\n"
                           "{\"t\": 0.9, \"key\": \"J\", \"down\": true}\n"
                           "{\"t\": 1.0, \"key\": \"J\", \"down\": false}\n"
                           "{\"t\": 1.8, \"key\": \"D\", \"down\": false}\n";
    const std::string program = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ") + BB_BINARY_DIR + "/brawlbelt";
    const std::string window = program + " --mode 0 --belt 1 --level 1 --seed 4 --seconds 2.5 --trace --prefs " +
                               prefs.string() + " --input " + keys.string() + " --record " + replay.string() + " > " +
                               (dir / "window.out").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(window.c_str()), 0);
    ASSERT_NE(readFile(replay).find("\"step\""), std::string::npos) << "a window's frames carry their steps";
    const std::string headless = program + " --headless --trace --input " + replay.string() + " > " +
                                 (dir / "replay.out").string() + " 2>/dev/null";
    std::system(headless.c_str());
    const std::string played = readFile(dir / "window.out"), replayed = readFile(dir / "replay.out");
    EXPECT_NE(played.find(" Player PUNCH"), std::string::npos);
    EXPECT_NE(replayed.find("result: "), std::string::npos);
    EXPECT_TRUE(traceOnly(played) == traceOnly(replayed)) << "the traces differ";
}

}  // namespace
