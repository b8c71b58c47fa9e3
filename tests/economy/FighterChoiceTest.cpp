// The program's side of the shops: --fighter and --weapon choose from the shops' lists for a
// direct entry into a fight (every fighter of the shop wins belt 1's first level with the bot,
// and an index beyond the lists is refused before anything runs), and a bot-played run with
// autoplay.shop spends its coins when it arrives in the main menu.
#include <gtest/gtest.h>

#include "TestDir.h"

#include "ProgramRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/Resources.h"
#include "store/PrefStore.h"

namespace {

namespace fs = std::filesystem;

using bb::test::ProgramRun;

ProgramRun brawlbelt(const std::string& args, const std::string& env = {}) { return bb::test::runHeadless(args, env); }

fs::path freshPrefs(const std::string& name) {
    const fs::path file = bb::test::testDir("fighter_choice") / (name + ".db");
    fs::remove(file);
    return file;
}

}  // namespace

TEST(FighterChoice, EveryFighterOfTheShopWinsTheFirstLevel) {
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE("fighter " + std::to_string(n));
        const fs::path prefs = freshPrefs(std::to_string(n));
        const ProgramRun run = brawlbelt("--mode 0 --belt 1 --level 1 --autoplay --seed 2 --fighter " + std::to_string(n) +
                                  " --prefs " + prefs.string());
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("result: won"), std::string::npos) << run.out;
        bb::PrefStore store(prefs.string());
        EXPECT_TRUE(store.hasKey("Playerdmglevel" + std::to_string(n))) << "the chosen fighter's stats were seeded";
        EXPECT_EQ(store.getInt("Player" + std::to_string(n)), n == 0 ? 1 : 0) << "choosing is not owning";
        fs::remove(prefs);
    }
}

TEST(FighterChoice, AnIndexOutsideTheListsExitsWithAMessage) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--mode 0 --belt 1 --level 1 --fighter 4", "--fighter 4 is not in the fighter shop (fighters 0 to 3)"},
        {"--mode 0 --belt 1 --level 1 --weapon 3", "--weapon 3 is not in the weapon shop (weapons 0 to 2)"},
        {"--mode 0 --belt 1 --level 1 --fighter -1", "--fighter expects a whole number from 0"},
        {"--fighter 1", "--fighter and --weapon go with --mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const fs::path prefs = freshPrefs("bad");
        const ProgramRun run = brawlbelt(std::string(c.args) + " --prefs " + prefs.string());
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("result:"), std::string::npos);
        fs::remove(prefs);
    }
}

// The shipped content with the shop preview as its main menu: the bot arrives there with the
// new player's 500 coins and buys the cheapest step (damage, 150), once per arrival.
TEST(FighterChoice, TheBotShopsOnArrivingInTheMenu) {
    const fs::path content = bb::test::testDir("fighter_choice") / "content";
    fs::remove_all(content);
    fs::copy(bb::Resources::root(), content, fs::copy_options::recursive);
    fs::copy_file(content / "scenes" / "ShopPreview.json", content / "scenes" / "MainMenu.json",
                  fs::copy_options::overwrite_existing);
    for (const bool shop : {false, true}) {
        SCOPED_TRACE(shop ? "autoplay.shop=1" : "autoplay.shop=0");
        const fs::path prefs = freshPrefs("menu");
        const ProgramRun run = brawlbelt("--scene MainMenu --autoplay --seconds 2 --prefs " + prefs.string() +
                                             " --set autoplay.shop=" + (shop ? "1" : "0"),
                                         "BB_CONTENT=" + content.string());
        EXPECT_EQ(run.status, 0) << run.out;
        bb::PrefStore store(prefs.string());
        EXPECT_EQ(store.getInt("Playerdamage0"), shop ? 1 : 0) << run.out;
        EXPECT_EQ(store.getInt("coins"), shop ? 350 : 500);
        store.close();
        fs::remove(prefs);
    }
    fs::remove_all(content);
}
