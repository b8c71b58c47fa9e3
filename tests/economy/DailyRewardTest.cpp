// The daily reward calendar: when a day can be claimed, the streak and its reset, the
// countdown, the clock moved back or forth, unreadable stored times, and a claim that records
// the claim and pays its coins in one store write.
#include <unistd.h>

#include <filesystem>

#include "RewardsFixture.h"
#include "economy/DailyRewardManager.h"
#include "base/PrefKeys.h"
#include "store/PrefStore.h"
#include "ui/Outline.h"

using namespace bb;
using namespace bb::test;

namespace {

struct DailyRewardTest : RewardsFixture {
    DailyRewardManager* manager = nullptr;
    std::vector<DailyReward*> tiles;
    RewardBox* chest = nullptr;
    ui::Text* chestCount = nullptr;
    GameObject* chestOk = nullptr;

    /// The calendar with days paying 10, 20, … 70 coins, and a chest that counts them up.
    void build() {
        GameObject* root = object("Calendar");
        manager = root->addComponent<DailyRewardManager>();
        manager->calendar = "";
        GameObject* countdown = object("Countdown", root);
        manager->reaminigTime = countdown;
        manager->TimeRemainingText = label("Time", countdown);
        manager->ClaimBtn = object("Claim", root);
        for (int i = 0; i < 7; ++i) {
            GameObject* t = object("Day" + std::to_string(i), root);
            t->addComponent<ui::Outline>();
            auto* tile = t->addComponent<DailyReward>();
            tile->id = i;
            tile->rewardCount = 10 * (i + 1);
            tile->xlock = object("Lock", t);
            tile->tickmark = object("Tick", t);
            tiles.push_back(tile);
            manager->_dailyRewards.push_back(tile);
        }
        attach(root);

        GameObject* box = object("Chest", nullptr, false);
        chest = box->addComponent<RewardBox>();
        chestCount = label("Count", box);
        chest->cardsFoundText = chestCount;
        chestOk = object("OK", box);
        chest->OkBtn = chestOk;
        attach(box);
        engine.runFrames(1);
    }
    void claimed(int day, const char* when) {
        Prefs::setInt("lastReward", day);
        Prefs::setString("lastRewardTime", when);
    }
    /// The tiles as letters: A available, C claimed, L locked.
    std::string tileStates() const {
        std::string s;
        for (DailyReward* t : tiles) {
            const bool yellow =
                t->gameObject().getComponent<ui::Outline>()->effectDistance == glm::vec2(-3, -3);
            s += yellow                      ? 'A'
                 : t->tickmark->activeSelf() ? 'C'
                 : t->xlock->activeSelf()    ? 'L'
                                             : '?';
        }
        return s;
    }
};

TEST_F(DailyRewardTest, WhenADayCanBeClaimed) {
    constexpr const char* kClaim = "2027/01/01 10:00:00";
    struct Case {
        const char* what;
        int lastReward;         // -1: none claimed yet
        const char* claimTime;  // nullptr: never claimed
        double hours;           // from kClaim to now; below 0 the clock was set back
        bool available;
        int availableReward;
        int storedLastReward;
        const char* tiles;
    } cases[] = {
        {"fresh install", -1, nullptr, 0, true, 0, -1, "ALLLLLL"},
        {"day 3, 23 hours on", 2, kClaim, 23, false, 3, 2, "CCCALLL"},
        {"day 3, exactly a day on", 2, kClaim, 24, true, 3, 2, "CCCALLL"},
        {"day 3, 47 hours on", 2, kClaim, 47, true, 3, 2, "CCCALLL"},
        {"day 3, 49 hours on: the streak is lost", 2, kClaim, 49, true, 0, -1, "ALLLLLL"},
        {"day 7, 30 hours on: day 1 again", 6, kClaim, 30, true, 0, 6, "ALLLLLL"},
        {"day 7, 2 hours on", 6, kClaim, 2, false, 7, 6, "CCCCCCC"},
        {"clock set back 2 hours", 2, kClaim, -2, false, 3, 2, "CCCALLL"},
        {"clock set back 2 days", 2, kClaim, -48, false, 3, 2, "CCCALLL"},
        {"unreadable claim time: as never claimed", 2, "last tuesday", 30, true, 0, 2, "ALLLLLL"},
        {"out-of-range claim time", 2, "2027/02/30 10:00:00", 30, true, 0, 2, "ALLLLLL"},
    };
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::deleteAll();
        log.clear();
        Prefs::setInt("lastReward", c.lastReward);
        if (c.claimTime) Prefs::setString("lastRewardTime", c.claimTime);
        at(kClaim);
        later(c.hours);
        EXPECT_EQ(manager->isRewardAvailable(), c.available);
        EXPECT_EQ(manager->availableReward, c.availableReward);
        EXPECT_EQ(Prefs::getInt("lastReward", -99), c.storedLastReward);
        engine.runFor(0.05);  // the tiles and the buttons follow on the next tick
        EXPECT_EQ(tileStates(), c.tiles);
        EXPECT_EQ(manager->ClaimBtn->activeSelf(), c.available);
        EXPECT_EQ(manager->reaminigTime->activeSelf(), !c.available);
    }
}

TEST_F(DailyRewardTest, AnUnreadableClaimTimeIsReportedOnce) {
    build();
    claimed(2, "2027-01-01T10:00");
    engine.runFor(1);
    int reports = 0;
    for (const auto& e : log.errors())
        reports += e.find("\"lastRewardTime\" \"2027-01-01T10:00\"") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Prefs::getString("lastRewardTime"), "2027-01-01T10:00")
        << "kept until the next claim replaces it";
}

TEST_F(DailyRewardTest, TheCountdownUntilTheNextDay) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {86399.9f, "23 H 59 m 59 s "}, {3661.5f, "01 H 01 m 01 s "}, {59, "00 H 00 m 59 s "},
        {0, "00 H 00 m 00 s "},        {-30, "00 H 00 m 00 s "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyRewardManager::countdownText(c.seconds), c.text) << c.seconds;

    build();
    manager->Claim();
    engine.runFor(0.1);
    EXPECT_EQ(manager->TimeRemainingText->text, "23 H 59 m 59 s ") << "right after a claim";
    // The clock set back 2 hours after the claim: the countdown is shorter by those hours and
    // the reward stays locked until a day after the stored time.
    later(-2);
    engine.runFor(0.1);
    EXPECT_EQ(manager->TimeRemainingText->text, "22 H 00 m 00 s ")
        << "86400 s less the 7199.8 s ahead";
    later(24);
    EXPECT_FALSE(manager->isRewardAvailable()) << "22 hours after the claim";
    later(2.1);
    EXPECT_TRUE(manager->isRewardAvailable());
}

TEST_F(DailyRewardTest, MovingTheClockBackAndForthGrantsNothingExtra) {
    addWallet(0);
    build();
    int claims = 0;
    // Day 1 now, then the clock a day forward: day 2; then back to the start: nothing.
    for (const double hours : {0.0, 25.0, -25.0, -1.0, 23.0}) {
        later(hours);
        manager->Claim();
        claims += log.contains("Daily reward claimed") ? 1 : 0;
        log.clear();
        engine.runFor(0.1);
    }
    EXPECT_EQ(claims, 2);
    EXPECT_EQ(Prefs::getInt("lastReward"), 1);
    EXPECT_EQ(Prefs::getInt("coins"), 10 + 20);
}

TEST_F(DailyRewardTest, AClaimRecordsTheDayAndPaysItsCoinsInOneStoreWrite) {
    namespace fs = std::filesystem;
    const fs::path file =
        fs::temp_directory_path() / ("bb-daily-claim-" + std::to_string(::getpid()) + ".sqlite");
    fs::remove(file);
    ASSERT_TRUE(Prefs::open(file.string()));
    addWallet(500);
    claimed(0, "2027/01/01 10:00:00");
    Prefs::flush();
    at("2027/01/02 11:00:00");
    build();
    walletEvents.clear();

    manager->Claim();
    {
        // What a crash right now would leave on disk: the claim and its coins, both.
        PrefStore disk(file.string());
        EXPECT_EQ(disk.getInt("lastReward", -9), 1);
        EXPECT_EQ(disk.getString("lastRewardTime"), "2027/01/02 11:00:00");
        EXPECT_EQ(disk.getInt("coins"), 520);
    }
    EXPECT_EQ(walletEvents, std::vector<std::string>{"coins"});
    EXPECT_TRUE(chest->gameObject().activeSelf());

    // Coins won while the chest counts are kept; the chest only shows what was paid.
    engine.runFor(0.3);
    wallet->AddCoins(40);
    engine.runFor(2.5);
    EXPECT_EQ(Prefs::getInt("coins"), 560);
    EXPECT_EQ(chestCount->text, "20");
    EXPECT_TRUE(chestOk->activeSelf());
    Prefs::close();
    fs::remove(file);
}

TEST_F(DailyRewardTest, DayTilesShowTheirDayAndCoins) {
    GameObject* root = object("Tile");
    auto* tile = root->addComponent<DailyReward>();
    tile->id = 6;
    tile->rewardCount = 1000;
    tile->dayText = label("Day", root);
    tile->rewardText = label("Coins", root);
    attach(root);
    engine.runFrames(1);
    EXPECT_EQ(tile->dayText->text, "DAY 7");
    EXPECT_EQ(tile->rewardText->text, "+1000");
}

}  // namespace
