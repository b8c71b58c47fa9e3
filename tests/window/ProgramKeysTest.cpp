// The program itself, headless, played by a script of keys through the real bindings: the
// trace names each panel as it comes and goes, in whole lines even when written to a file
// with other output.
#include <gtest/gtest.h>

#include "TestDir.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::vector<std::string> lines;
};

// Runs brawlbelt with its standard output and error both into one file, as a shell
// redirection does.
ProgramRun brawlbelt(const std::string& name, const std::string& script, const std::string& args) {
    const fs::path dir = bb::test::testDir("program_keys");
    const fs::path input = dir / (name + ".jsonl"), out = dir / (name + ".out"), prefs = dir / (name + ".db");
    std::ofstream(input) << script;
    fs::remove(prefs);
    const std::string command = std::string("SDL_AUDIODRIVER=dummy ") + BB_BINARY_DIR + "/brawlbelt --headless --prefs " +
                                prefs.string() + " --input " + input.string() + " " + args + " > " + out.string() +
                                " 2>&1";
    ProgramRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) run.lines.push_back(line);
    return run;
}

bool hasLineEndingWith(const ProgramRun& run, const std::string& tail) {
    for (const std::string& l : run.lines)
        if (l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0) return true;
    return false;
}

TEST(ProgramKeys, EscapePausesAndResumesAndTheTraceNamesThePanels) {
    const std::string script =
        "{\"t\": 0.3, \"key\": \"Return\", \"down\": true}\n"
        "{\"t\": 0.35, \"key\": \"Return\", \"down\": false}\n"
        "{\"t\": 0.4, \"key\": \"Return\", \"down\": true}\n"
        "{\"t\": 0.45, \"key\": \"Return\", \"down\": false}\n"
        "{\"t\": 1.0, \"key\": \"Escape\", \"down\": true}\n"
        "{\"t\": 1.05, \"key\": \"Escape\", \"down\": false}\n"
        "{\"t\": 2.0, \"pad\": \"start\", \"down\": true}\n"
        "{\"t\": 2.05, \"pad\": \"start\", \"down\": false}\n";
    const ProgramRun run = brawlbelt("escape", script, "--no-ads --mode 0 --belt 1 --level 1 --seconds 2.5 --trace");
    ASSERT_FALSE(run.lines.empty());
    EXPECT_TRUE(hasLineEndingWith(run, " panel Objective shown"));
    EXPECT_TRUE(hasLineEndingWith(run, " panel Objective hidden")) << "two Enters: select FIGHT, press it";
    EXPECT_TRUE(hasLineEndingWith(run, " panel Pause shown"));
    EXPECT_TRUE(hasLineEndingWith(run, " panel Pause hidden")) << "the pad's Start resumed";
    // every line is whole: a trace line, a log line of standard error, or the result
    for (const std::string& l : run.lines) {
        const bool trace = l.rfind("t=", 0) == 0 && l.find(' ') != std::string::npos;
        const bool result = l.rfind("result: ", 0) == 0;
        EXPECT_TRUE(trace || result || l.find("t=") == std::string::npos) << "a line cut by another: " << l;
    }
}

// The order of the lines that end with each text; -1 when one is missing.
std::vector<int> order(const ProgramRun& run, std::initializer_list<std::string> tails) {
    std::vector<int> at;
    for (const std::string& tail : tails) {
        int found = -1;
        for (int i = 0; i < int(run.lines.size()) && found < 0; ++i) {
            const std::string& l = run.lines[i];
            if (l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0) found = i;
        }
        at.push_back(found);
    }
    return at;
}

// A new player's first keys: the calendar is up over the menu with the ad banner below it.
// The first Enter shows the selection on CLAIM, the second claims; neither lands on the banner.
// Enter twice takes the chest's coins, and Esc closes the calendar.
TEST(ProgramKeys, EnterOnTheCalendarClaimsAndNeverOpensTheBanner) {
    std::string script;
    for (const auto& [t, key] : std::vector<std::pair<double, std::string>>{
             {1.5, "Return"}, {1.7, "Return"}, {4.0, "Return"}, {4.2, "Return"}, {5.0, "Escape"}})
        script += "{\"t\": " + std::to_string(t) + ", \"key\": \"" + key + "\", \"down\": true}\n" +
                  "{\"t\": " + std::to_string(t + 0.05) + ", \"key\": \"" + key + "\", \"down\": false}\n";
    const ProgramRun run = brawlbelt("calendar", script, "--seconds 6 --trace");
    EXPECT_TRUE(hasLineEndingWith(run, "log: Daily reward claimed: day 1 +100 coins, balance 600"));
    const std::vector<int> at = order(run, {" panel DailyRewardPanel shown", " panel RewardBoxPanel shown",
                                            " panel RewardBoxPanel hidden", " panel DailyRewardPanel hidden"});
    for (int i : at) EXPECT_GE(i, 0);
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << "calendar, chest, chest's OK, then Esc";
    for (const std::string& l : run.lines) EXPECT_EQ(l.find("Banner HandleAdOpened"), std::string::npos) << l;
}

// After the calendar, the keys start on PLAY again: Enter shows it, Down moves to FIGHTERS,
// Enter opens the fighter page and Esc takes its BACK home.
TEST(ProgramKeys, AfterTheCalendarTheKeysStartOnPlayAndEscComesBackFromAPage) {
    std::string script;
    for (const auto& [t, key] : std::vector<std::pair<double, std::string>>{{1.5, "Return"}, {1.7, "Return"},
                                                                           {4.0, "Return"}, {4.2, "Return"},
                                                                           {5.0, "Escape"}, {6.5, "Return"},
                                                                           {6.7, "Down"}, {6.9, "Return"},
                                                                           {8.5, "Escape"}})
        script += "{\"t\": " + std::to_string(t) + ", \"key\": \"" + key + "\", \"down\": true}\n" +
                  "{\"t\": " + std::to_string(t + 0.05) + ", \"key\": \"" + key + "\", \"down\": false}\n";
    const ProgramRun run = brawlbelt("fighter-page", script, "--seconds 10 --trace");
    const std::vector<int> at = order(run, {" panel DailyRewardPanel hidden", " panel FighterShopPanel shown",
                                            " panel FighterShopPanel hidden"});
    for (int i : at) EXPECT_GE(i, 0);
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    for (const std::string& l : run.lines) EXPECT_EQ(l.find("brawlbelt.example/games"), std::string::npos) << l;
}

TEST(ProgramKeys, AWonFightHidesTheTouchControlsForTheDanceAndGivesThePanelMusic) {
    const ProgramRun run = brawlbelt("won", "", "--mode 0 --belt 1 --level 1 --autoplay --seed 7 --trace");
    EXPECT_EQ(run.status, 0);
    const std::vector<int> at =
        order(run, {" panel InPlay hidden", " panel TouchControls hidden", " sound Winsound", " panel Win shown"});
    for (int i : at) ASSERT_GE(i, 0);
    EXPECT_LE(at[1], at[2]) << "the touch controls go before the dance, with the HUD";
    // after the jingle, music again by the time the panel is up
    bool music = false;
    for (int i = at[2]; i < int(run.lines.size()); ++i) music = music || run.lines[i].find(" sound Music") != std::string::npos;
    EXPECT_TRUE(music);
}

TEST(ProgramKeys, ABadKeyEventIsNamedByFileLineAndProblem) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {R"({"t": 1, "key": "Escape"})", ":1: /down: missing"},
        {R"({"t": 1, "key": "", "down": true})", "needs the name of a key or button"},
        {R"({"t": 1, "pad": "a", "key": "B", "down": true})", "needs exactly one of"},
        {R"({"t": 1, "tap": "Fight", "down": true})", "/down: unknown field"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = brawlbelt("bad", std::string(c.line) + "\n", "--no-ads --mode 0 --belt 1 --level 1 --frames 1");
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_TRUE(std::any_of(run.lines.begin(), run.lines.end(),
                                [&](const std::string& l) { return l.find(c.error) != std::string::npos; }))
            << c.line << "\n" << (run.lines.empty() ? "" : run.lines.front());
    }
}

}  // namespace
