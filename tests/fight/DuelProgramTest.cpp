// Whole duels of the real content in the headless program: the bot beats the easiest
// opponent, and a bot that lets go of the controls loses to the hardest; neither opens a
// level.
#include <gtest/gtest.h>

#include "TestDir.h"

#include "ProgramRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "store/PrefStore.h"

namespace {

namespace fs = std::filesystem;

using bb::test::ProgramRun;

// Runs the headless program and judges a duel by its exit status, its result line and the
// preference file it leaves. Status 0 is a won duel, 1 a lost one and 2 refused arguments. The two
// played duels take a fresh preference path, run the program, parse the line, then open the same
// file to see that no unlock was stored.
ProgramRun brawlbelt(const std::string& args) { return bb::test::runHeadless(args); }

fs::path freshPrefs(const std::string& name) {
    const fs::path dir = bb::test::testDir("duel");
    const fs::path file = dir / (name + ".db");
    // The SQLite side files go with the database; a leftover log could bring an earlier run's
    // values into the new one.
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(fs::path(file.string() + suffix));
    return file;
}

struct Line {
    // Seven characters and the terminator, matching the %7s in parse.
    char word[8] = {};
    double time = 0;
    int coins = 0, stars = 0;
};

bool parse(const std::string& result, Line& l) {
    // All four values must be read: "result: won mode=1 time=41.5s coins=60 stars=2" gives 4,
    // while a line with another mode stops at that literal and gives 1.
    return std::sscanf(result.c_str(), "result: %7s mode=1 time=%lfs coins=%d stars=%d", l.word, &l.time, &l.coins,
                       &l.stars) == 4;
}

void expectNothingOpened(const fs::path& prefs) {
    bb::PrefStore store(prefs.string());
    ASSERT_TRUE(store.isOpen());
    EXPECT_EQ(store.getInt("ModetoPlay", -1), 1);
    // The fallback of -1 tells a key that was not written from one stored as 0.
    for (const char* key : {"lvlunlock1", "beltunlock", "Deslvlunlock", "Monlvlunlock"})
        EXPECT_EQ(store.getInt(key, -1), -1) << key << " was written by a duel";
}

TEST(DuelProgram, TheBotBeatsTheFirstOpponentForTheDuelsPrize) {
    const fs::path prefs = freshPrefs("won");
    const ProgramRun run = brawlbelt("--mode 1 --opponent 0 --autoplay --seed 4 --prefs " + prefs.string());
    EXPECT_EQ(run.status, 0) << run.out;
    Line l;
    ASSERT_TRUE(parse(run.resultLine, l)) << run.out;
    EXPECT_STREQ(l.word, "won");
    EXPECT_GE(l.coins, 50) << "at least the duel's level prize";
    EXPECT_GE(l.stars, 1);
    expectNothingOpened(prefs);
}

TEST(DuelProgram, AFighterLeftStandingLosesToTheHardestForTheFailPrize) {
    const fs::path prefs = freshPrefs("lost");
    const ProgramRun run = brawlbelt("--mode 1 --opponent 5 --autoplay --autoplay-idle 0 --seed 4 --prefs " + prefs.string());
    EXPECT_EQ(run.status, 1) << run.out;
    Line l;
    ASSERT_TRUE(parse(run.resultLine, l)) << run.out;
    EXPECT_STREQ(l.word, "lost");
    EXPECT_LT(l.time, 120) << "the fail panel came up; the time limit did not decide it";
    EXPECT_GE(l.coins, 50) << "the fail panel's prize, 50 to 149";
    EXPECT_LE(l.coins, 149);
    expectNothingOpened(prefs);
}

TEST(DuelProgram, AnOpponentOutsideTheRosterIsRefusedBeforeAnythingRuns) {
    // Six opponents have the indices 0 to 5, so 6 is the first one refused.
    const ProgramRun run = brawlbelt("--mode 1 --opponent 6 --autoplay --prefs " + freshPrefs("refused").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("content/duel/Roster.json lists 6 opponents"), std::string::npos) << run.out;
    EXPECT_EQ(brawlbelt("--mode 0 --belt 1 --level 1 --opponent 2").status, 2) << "--opponent goes with the duel";
}

}  // namespace
