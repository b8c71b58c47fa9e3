// A fight started from the menus and saved with its panel's Save replay plays again to the
// same result line, with --input and from the level list's replay panel, where the replay
// earns nothing; a damaged or foreign file in the replays folder is listed as refused and
// never played.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "store/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using bb::test::runHeadless;

struct SavedReplay : testing::Test {
    static inline fs::path dir, saved;
    static inline std::string recordedLine;

    static std::string env() { return "XDG_DATA_HOME=" + (dir / "data").string(); }
    static fs::path folder() { return dir / "data" / "brawlbelt" / "replays"; }

    // The bot plays the first level from launch and presses Save replay on its panel.
    static void SetUpTestSuite() {
        // A folder of this process's own: ctest runs each test of the suite in a process of its own.
        dir = fs::path(testing::TempDir()) / ("bb_saved_replay_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const auto run = runHeadless("--autoplay --levels 1 --seed 3 --set autoplay.saveReplay=true --prefs " +
                                         (dir / "bot.db").string(),
                                     env(), "2>/dev/null");
        recordedLine = run.resultLine;
        std::vector<fs::path> files;
        if (fs::is_directory(folder()))
            for (const auto& f : fs::directory_iterator(folder())) files.push_back(f.path());
        if (files.size() == 1) saved = files[0];
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST_F(SavedReplay, PlaysAgainWithInputToTheSameResultLine) {
    ASSERT_NE(recordedLine.find("result: won mode=0 belt=1 level=1"), std::string::npos) << recordedLine;
    ASSERT_FALSE(saved.empty()) << "one replay saved in " << folder();
    EXPECT_NE(saved.filename().string().find("_adventure_belt1_level1.jsonl"), std::string::npos) << saved;
    const auto replayed = runHeadless("--input " + saved.string(), env(), "2>/dev/null");
    EXPECT_EQ(replayed.resultLine, recordedLine);
    EXPECT_EQ(replayed.status, 0);
}

TEST_F(SavedReplay, TheReplayPanelPlaysItInTheProgramEarningNothingAndRefusesWhatItCannotPlay) {
    ASSERT_FALSE(saved.empty());
    std::vector<std::string> lines;
    {
        std::ifstream in(saved);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    ASSERT_GT(lines.size(), 3u);
    // Newest first: the foreign file, the damaged one, then the saved fight.
    {
        std::ofstream foreign(folder() / "foreign.jsonl");
        const std::size_t at = lines[0].find("\"version\":\"");
        foreign << lines[0].substr(0, at) << "\"version\":\"0.0.1\"" << lines[0].substr(lines[0].find('"', at + 11) + 1)
                << "\n";
        for (std::size_t i = 1; i < lines.size(); ++i) foreign << lines[i] << "\n";
        std::ofstream damaged(folder() / "damaged.jsonl");
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) damaged << lines[i] << "\n";  // no end line
    }
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(saved, now - std::chrono::hours(1));
    fs::last_write_time(folder() / "damaged.jsonl", now - std::chrono::minutes(10));
    fs::last_write_time(folder() / "foreign.jsonl", now - std::chrono::minutes(5));

    // Close the calendar, then Play, Adventure, the white belt (after the interstitial), the
    // level list's Replays, and each row in turn.
    const std::string menu = R"({"t": 1.5, "tap": "CloseCalendarButton"}
{"t": 2.5, "tap": "Home/Play"}
{"t": 3.5, "tap": "Modes/Card/Inner/Adventure"}
{"t": 12, "tap": "Belts/Card/Inner/Buttons/Belt1"}
{"t": 13, "tap": "Levels/Card/Inner/Replays"}
)";
    const std::string rows = R"({"t": 14, "tap": "Replays/Card/Inner/Row1"}
{"t": 14.2, "tap": "Replays/Card/Inner/Row2"}
{"t": 14.5, "tap": "Replays/Card/Inner/Row3"}
)";
    const fs::path prefs = dir / "player.db";
    auto stored = [&] {
        bb::PrefStore store(prefs.string());
        return std::vector<int>{store.getInt("coins", -1), store.getInt("lvlunlock1", -1), store.getInt("ModetoPlay", -1)};
    };
    // The store as the player has it on the replay panel, and after the replay played from it.
    std::ofstream(dir / "menu.jsonl") << menu;
    ASSERT_EQ(runHeadless("--seconds 13.5 --input " + (dir / "menu.jsonl").string() + " --prefs " + prefs.string(),
                          env(), "2>/dev/null")
                  .status,
              0);
    const std::vector<int> before = stored();
    EXPECT_EQ(before[1], 1);

    struct Case {
        const char* name;
        std::string leave;  ///< the player's keys while it plays (the run's clock is the fight's then)
        bool toTheEnd;
    };
    for (const Case& c : {Case{"played to its end", "", true},
                          Case{"left with Esc", "{\"t\": 20, \"key\": \"Escape\", \"down\": true}\n", false},
                          Case{"left with the pad's B", "{\"t\": 20, \"pad\": \"b\", \"down\": true}\n", false}}) {
        SCOPED_TRACE(c.name);
        const fs::path script = dir / "replays.jsonl";
        std::ofstream(script) << menu << rows << c.leave;
        const auto run = runHeadless("--seconds 55 --input " + script.string() + " --prefs " + prefs.string(), env());

        EXPECT_NE(run.out.find("Replay list: foreign.jsonl: refused: made by version 0.0.1 of the game"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("Replay list: damaged.jsonl: refused: the file is damaged or cut short"),
                  std::string::npos);
        EXPECT_EQ(run.out.find("foreign.jsonl plays"), std::string::npos);
        EXPECT_EQ(run.out.find("damaged.jsonl plays"), std::string::npos);
        EXPECT_NE(run.out.find(saved.filename().string() + " plays"), std::string::npos);
        EXPECT_EQ(run.out.find("replay " + recordedLine + "\n") != std::string::npos, c.toTheEnd) << run.out;
        EXPECT_EQ(run.out.find("ended otherwise than its recording"), std::string::npos);
        EXPECT_NE(run.out.find(saved.filename().string() + " over, back in the menu"), std::string::npos);
        EXPECT_EQ(stored(), before) << "coins, the level unlock and the mode as the player had them";
    }
}

}  // namespace
