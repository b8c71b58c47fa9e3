// The calendar played through the program on the shipped panels, over three launches with the
// local clock set: day 1, day 2 a day later, then the clock set back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/PrefStore.h"

namespace {

namespace fs = std::filesystem;

std::string runProgram(const std::string& args, int& status) {
    const std::string cmd = "SDL_AUDIODRIVER=dummy " + std::string(BB_BINARY_DIR) + "/brawlbelt " +
                            args + " 2>/dev/null";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 512> buf;
    while (pipe && fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    const int raw = pipe ? pclose(pipe) : -1;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

TEST(RewardsProgramTest, TheDailyClaimFollowsTheLocalClockAcrossLaunches) {
    const fs::path dir =
        fs::temp_directory_path() / ("bb-rewards-program-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script = dir / "claim.jsonl";
    std::ofstream(script) << R"({"t": 0.5, "tap": "ClaimButton"})"
                          << "\n";
    const fs::path prefs = dir / "prefs.sqlite";
    struct Launch {
        const char* clock;
        const char* claimed;  // the trace line, or nullptr for no claim
        int coins;            // in the store afterwards (the wallet starts new players at 500)
        int lastReward;
    } launches[] = {
        {"2027/01/01 10:00:00", "Daily reward claimed: day 1 +100 coins, balance 600", 600, 0},
        {"2027/01/02 11:00:00", "Daily reward claimed: day 2 +150 coins, balance 750", 750, 1},
        {"2026/12/31 10:00:00", nullptr, 750, 1},
    };
    for (const Launch& l : launches) {
        SCOPED_TRACE(l.clock);
        int status = -1;
        const std::string out =
            runProgram("--headless --scene RewardsPreview --seconds 3 --trace --clock '" +
                           std::string(l.clock) + "' --input " + script.string() + " --prefs " +
                           prefs.string(),
                       status);
        EXPECT_EQ(status, 0);
        if (l.claimed) {
            EXPECT_NE(out.find(l.claimed), std::string::npos) << out;
        } else {
            EXPECT_EQ(out.find("Daily reward claimed"), std::string::npos) << out;
        }
        bb::PrefStore store(prefs.string());
        EXPECT_EQ(store.getInt("coins"), l.coins);
        EXPECT_EQ(store.getInt("lastReward", -9), l.lastReward);
    }
    fs::remove_all(dir);
}

}  // namespace
