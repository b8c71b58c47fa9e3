// Whole fights of the real content, played by the bot through the program binary, headless
// on the virtual clock.
#include <gtest/gtest.h>

#include "TestDir.h"

#include "ProgramRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "store/PrefStore.h"

namespace {

namespace fs = std::filesystem;

/// Game seconds a player would take at most for one level of belt 1: a few waves of a few
/// enemies each, the objective panel and the walks between the areas.
constexpr double kLevelTimeBound = 240;

using bb::test::ProgramRun;

fs::path freshPrefs(const std::string& name) {
    const fs::path dir = bb::test::testDir("e2e");
    const fs::path file = dir / (name + ".db");
    fs::remove(file);
    fs::remove(fs::path(file.string() + "-wal"));
    fs::remove(fs::path(file.string() + "-shm"));
    return file;
}

ProgramRun brawlbelt(const std::string& args) { return bb::test::runHeadless(args, {}, "2>/dev/null"); }

std::string fight(int level, const fs::path& prefs, const std::string& extra = {}) {
    return "--mode 0 --belt 1 --level " + std::to_string(level) + " --autoplay --seed 7 --prefs " + prefs.string() +
           (extra.empty() ? "" : " " + extra);
}

struct Outcome {
    std::string word;  ///< "won" or "lost"
    int level = 0;
    double time = 0;
    int coins = 0;
    int stars = 0;
};

// The result line of an adventure fight of belt 1, read by its fields; nothing when it has
// another shape.
std::optional<Outcome> resultOf(const std::string& line) {
    char word[8] = {};
    Outcome o;
    int consumed = 0;
    if (std::sscanf(line.c_str(), "result: %7s mode=0 belt=1 level=%d time=%lfs coins=%d stars=%d%n", word, &o.level,
                    &o.time, &o.coins, &o.stars, &consumed) != 5 ||
        consumed != static_cast<int>(line.size()))
        return std::nullopt;
    o.word = word;
    // The coins carry their sign and the time one decimal, as the line promises.
    const std::size_t coins = line.find("coins=") + 6, dot = line.find('.', line.find("time="));
    if (line[coins] != '+' && line[coins] != '-') return std::nullopt;
    if (dot == std::string::npos || line[dot + 2] != 's') return std::nullopt;
    return o;
}

std::optional<Outcome> wonLine(const std::string& line, int level) {
    auto o = resultOf(line);
    if (!o || o->word != "won" || o->level != level || o->stars < 1 || o->stars > 3 || line.find("coins=+") == std::string::npos)
        return std::nullopt;
    return o;
}

// The wallet's key and starting balance as the fight scene's data gives them.
struct WalletData {
    std::string key = "Coins";
    int defaultCoins = 0;
};
WalletData walletData() {
    const char* env = std::getenv("BB_CONTENT");
    std::ifstream in(std::string(env && *env ? env : BB_CONTENT_DIR) + "/scenes/01_Game.json");
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    WalletData found;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        if (o.is_object()) {
            if (o.value("type", "") == "CurrencyManager") {
                found.key = o.value("_coinsPref", found.key);
                found.defaultCoins = o.value("DefaultCoins", found.defaultCoins);
            }
            for (auto& [key, value] : o.items()) walk(value);
        } else if (o.is_array()) {
            for (auto& e : o) walk(e);
        }
    };
    walk(scene);
    return found;
}

class BeltOneLevel : public testing::TestWithParam<int> {};

TEST_P(BeltOneLevel, IsWonByTheBotInAPlayersTime) {
    const int level = GetParam();
    // The boss beats the bot now and then, as a boss should (about one fight in six over many
    // seeds): of five seeds the bot wins at least three.
    const std::vector<int> seeds = level == 5 ? std::vector<int>{7, 8, 9, 10, 11} : std::vector<int>{7};
    int wins = 0;
    for (int seed : seeds) {
        const fs::path prefs = freshPrefs("level" + std::to_string(level) + "-" + std::to_string(seed));
        std::string args = fight(level, prefs);
        args.replace(args.find("--seed 7"), 8, "--seed " + std::to_string(seed));
        const ProgramRun run = brawlbelt(args);
        const auto won = wonLine(run.resultLine, level);
        if (!won) {
            EXPECT_TRUE(resultOf(run.resultLine)) << "result line: '" << run.resultLine << "'";
            EXPECT_EQ(run.status, 1) << run.resultLine;
            continue;
        }
        ++wins;
        EXPECT_EQ(run.status, 0) << run.resultLine;
        EXPECT_GT(won->time, 5.0);
        EXPECT_LE(won->time, kLevelTimeBound);
        EXPECT_GT(won->coins, 0);
    }
    EXPECT_GE(wins, level == 5 ? 3 : 1);
}

// Level 1 is the first win below.
INSTANTIATE_TEST_SUITE_P(Levels, BeltOneLevel, testing::Values(2, 3, 4, 5));

// A fresh player wins level 1: level 2 opens, the prize is in the wallet, and the fighter and
// weapon stats the fight used were seeded from their upgrade tables.
TEST(FirstWin, UnlocksLevelTwoAndPaysTheWallet) {
    const fs::path prefs = freshPrefs("first_win");
    const ProgramRun run = brawlbelt(fight(1, prefs));
    EXPECT_EQ(run.status, 0) << run.resultLine;
    const auto won = wonLine(run.resultLine, 1);
    ASSERT_TRUE(won) << "result line: '" << run.resultLine << "'";
    EXPECT_LE(won->time, kLevelTimeBound);
    EXPECT_GT(won->coins, 0);

    bb::PrefStore store(prefs.string());
    ASSERT_TRUE(store.isOpen());
    EXPECT_EQ(store.getInt("lvlunlock1"), 2);
    EXPECT_EQ(store.getInt("beltunlock", 1), 1);
    EXPECT_EQ(store.getInt("ModetoPlay", -1), 0);
    const WalletData wallet = walletData();
    EXPECT_EQ(store.getInt(wallet.key), wallet.defaultCoins + won->coins);
    EXPECT_FLOAT_EQ(store.getFloat("Playerspeedlevel0"), 3.0f);
    EXPECT_EQ(store.getInt("Playerhealthlevel0"), 100);
    EXPECT_EQ(store.getInt("dura0"), 5);
}

TEST(IdleBot, LosesTheFight) {
    const fs::path prefs = freshPrefs("idle");
    const ProgramRun run = brawlbelt(fight(1, prefs, "--autoplay-idle 2"));
    EXPECT_EQ(run.status, 1);
    const auto lost = resultOf(run.resultLine);
    ASSERT_TRUE(lost) << "result line: '" << run.resultLine << "'";
    EXPECT_EQ(lost->word, "lost");
    EXPECT_EQ(lost->level, 1);
    EXPECT_EQ(lost->stars, 0);
    bb::PrefStore store(prefs.string());
    EXPECT_EQ(store.getInt("lvlunlock1"), 1);  // nothing opens after a loss
}

// Same seed, same bot, fresh prefs both times: the same trace, line for line, and the same result.
TEST(Replay, RepeatsExactly) {
    const fs::path a = freshPrefs("replay_a"), b = freshPrefs("replay_b");
    const ProgramRun first = brawlbelt(fight(2, a, "--trace"));
    const ProgramRun second = brawlbelt(fight(2, b, "--trace"));
    ASSERT_FALSE(first.resultLine.empty());
    EXPECT_EQ(first.resultLine, second.resultLine);
    EXPECT_EQ(first.status, second.status);
    EXPECT_NE(first.out.find(" Player PUNCH"), std::string::npos);
    EXPECT_NE(first.out.find(" sound "), std::string::npos);
    EXPECT_TRUE(first.out == second.out) << "the two traces differ";
}

// A traced run names the fight's moments, and --pref writes the store before the run by the
// store's own kinds: a new whole number is an integer, other text stays text, and a key the
// store holds as an integer takes only a whole number.
TEST(Trace, NamesHitPointsAttacksHitChecksTimeShakesRemovalsAndPositions) {
    const fs::path prefs = freshPrefs("trace");
    const ProgramRun run =
        brawlbelt(fight(1, prefs, "--trace --trace-positions --pref testcount=41 --pref testname=Kenta"));
    ASSERT_EQ(run.status, 0) << run.resultLine;
    for (const char* what : {" Player hp ", " Enemy#1 hp ", " Player attack Punch1", " Player hit-check 1",
                             "time-scale 0", "time-scale 1", "camera shake ", " Enemy#1 removed", " Player at "})
        EXPECT_NE(run.out.find(what), std::string::npos) << what;
    bb::PrefStore store(prefs.string());
    EXPECT_EQ(store.getInt("testcount"), 41);
    EXPECT_EQ(store.getString("testname"), "Kenta");

    const ProgramRun bad = brawlbelt(fight(1, prefs, "--pref testcount=many --frames 2"));
    EXPECT_EQ(bad.status, 2) << "testcount holds a whole number";
}

}  // namespace

// The bot asks a rewarded video for the triple prize on the win panel: with every ad filled the
// level pays three times what it pays without; with none filled the tap only starts a load and
// pays nothing more.
TEST(TripleReward, PaysThreeTimesWithAVideoAndNothingMoreWithout) {
    // Each claim is compared with the same fight unclaimed: the ads' fill changes what the ad
    // networks draw from the game's one generator, so fights with another fill play otherwise.
    const auto run = [](const char* fill, const char* claim, const char* name) {
        return brawlbelt(fight(1, freshPrefs(name),
                               std::string("--set autoplay.claim=") + claim + " --set ads.fill=" + fill));
    };
    for (const char* fill : {"1", "0"}) {
        SCOPED_TRACE(std::string("ads.fill=") + fill);
        const ProgramRun claimed = run(fill, "triple", "triple_claimed"), plainRun = run(fill, "none", "triple_plain");
        const auto paid = wonLine(claimed.resultLine, 1), plain = wonLine(plainRun.resultLine, 1);
        ASSERT_TRUE(paid) << claimed.resultLine;
        ASSERT_TRUE(plain) << plainRun.resultLine;
        EXPECT_EQ(paid->coins, std::string(fill) == "1" ? 3 * plain->coins : plain->coins);
    }
}

// The Destruction and Monster modes: the bot smashes the props or beats the monsters.
TEST(OtherModes, ADestructionAndAMonsterLevelAreWon) {
    struct Case {
        int mode;
        int level;
    };
    for (const Case c : {Case{2, 1}, Case{3, 1}}) {
        const fs::path prefs = freshPrefs("mode" + std::to_string(c.mode));
        const ProgramRun run = brawlbelt("--mode " + std::to_string(c.mode) + " --level " + std::to_string(c.level) +
                                         " --autoplay --seed 1 --prefs " + prefs.string());
        EXPECT_EQ(run.status, 0) << run.resultLine;
        const std::string expected =
            "result: won mode=" + std::to_string(c.mode) + " level=" + std::to_string(c.level) + " ";
        EXPECT_EQ(run.resultLine.rfind(expected, 0), 0u) << run.resultLine;
    }
}
