// A saved replay chosen in the level list of a window plays there on the real clock (its
// recorded frames, the window's own input going nowhere) and ends back in the menu, as its
// recording ended.
#include <gtest/gtest.h>

#include "TestDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using bb::test::readFile;

TEST(SavedReplayWindow, PlaysFromTheLevelListAndEndsBackInTheMenu) {
    const fs::path dir = fs::path(testing::TempDir()) / ("bb_saved_replay_window_" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path folder = dir / "data" / "brawlbelt" / "replays";
    fs::create_directories(folder);
    const std::string program = std::string("SDL_AUDIODRIVER=dummy XDG_DATA_HOME=") + (dir / "data").string() + " " +
                                BB_BINARY_DIR + "/brawlbelt";
    // Four seconds of the bot in the first street, cut off undecided (so lost).
    ASSERT_EQ(std::system((program + " --headless --mode 0 --belt 1 --level 1 --autoplay --seed 4 --seconds 4 --record " +
                           (folder / "bot.jsonl").string() + " --prefs " + (dir / "bot.db").string() +
                           " >/dev/null 2>&1")
                              .c_str()),
              256);
    // From launch (no ads, so no interstitial on the way): the calendar closed, Play,
    // Adventure, the white belt, Replays, the one replay.
    const fs::path script = dir / "menu.jsonl";
    std::ofstream(script) << R"({"t": 1.5, "tap": "CloseCalendarButton"}
{"t": 2.5, "tap": "Home/Play"}
{"t": 3.5, "tap": "Modes/Card/Inner/Adventure"}
{"t": 4.5, "tap": "Belts/Card/Inner/Buttons/Belt1"}
{"t": 5.5, "tap": "Levels/Card/Inner/Replays"}
{"t": 6.5, "tap": "Replays/Card/Inner/Row1"}
)";
    const fs::path out = dir / "window.out";
    ASSERT_EQ(std::system(("SDL_VIDEODRIVER=offscreen " + program + " --no-ads --seconds 14 --input " +
                           script.string() + " --prefs " + (dir / "player.db").string() + " >" + out.string() +
                           " 2>&1")
                              .c_str()),
              0);
    const std::string run = readFile(out);
    EXPECT_NE(run.find("Replay bot.jsonl plays"), std::string::npos) << run;
    EXPECT_NE(run.find("Replay bot.jsonl over, back in the menu"), std::string::npos);
    EXPECT_NE(run.find("Notice: Replay over"), std::string::npos);
    EXPECT_EQ(run.find("ended otherwise than its recording"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
