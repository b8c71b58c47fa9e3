// The free spin: the cooldown from the first launch, a banked free spin, the countdown, the
// clock set back, an unreadable stored time, and what a free spin writes.
#include "RewardsFixture.h"
#include "base/PrefKeys.h"
#include "economy/SpinManager.h"

using namespace bb;
using namespace bb::test;

namespace {

// 28,800,000 ms. The panel's wait is set in milliseconds, while later() takes hours and the stored
// time is in ticks, so the tests convert between the three.
constexpr float kEightHours = 8 * 3600 * 1000.0f;  // ms

struct SpinManagerTest : RewardsFixture {
    SpinManager* manager = nullptr;
    SpinWheel* wheel = nullptr;

    // Builds the panel detached and wires every field before attach() makes it live. Preferences a
    // test wants the panel to start from must be written before this call. The short run at the
    // end lets the panel start and settle its buttons.
    void build() {
        GameObject* root = object("SpinPanel");
        manager = root->addComponent<SpinManager>();
        manager->TimeToOpen = kEightHours;
        manager->FreeSpinBtn = object("FreeSpin", root);
        manager->SpinBtn = object("Spin", root, false);
        manager->timeText = label("Time", root);
        manager->_spinPanel = root;
        GameObject* w = object("Wheel", root);
        wheel = w->addComponent<SpinWheel>();
        WheelPrize coins;
        coins._name = "Coins";
        coins.value = 50;
        // With a single prize, whatever the wheel lands on pays 50 coins.
        wheel->prize = {coins};
        wheel->animationCurves.push_back(AnimationCurve{{{0, 0}, {1, 1}}});
        manager->_spinWheel = wheel;
        attach(root);
        engine.runFor(0.05);
    }
    // The time is kept as decimal text, so it compares directly with nowTicks().
    std::string storedTicks() const { return Prefs::getString("lastFreeSpinUsed"); }
    std::string nowTicks() const { return std::to_string(Time::localTicks()); }
};

TEST_F(SpinManagerTest, WhenAFreeSpinIsDue) {
    struct Case {
        const char* what;
        const char* stored;  // "lastFreeSpinUsed"; nullptr: absent, "now+H" hours from now
        int banked;          // "hasFreeSpin"; -1: absent
        double hoursLater;   // the clock moves on after the panel starts
        bool due;
        bool storedIsStart;  // the stored time is the panel's start after all
    } cases[] = {
        {"first launch", nullptr, -1, 0, false, true},
        {"first launch, 8 hours on", nullptr, -1, 8.01, true, true},
        {"first launch, a banked free spin", nullptr, 1, 0, true, true},
        {"used 9 hours ago", "now-9", 0, 0, true, false},
        {"used 7 hours ago", "now-7", 0, 0, false, false},
        {"clock set back: the last spin lies ahead", "now+5", 0, 0, false, true},
        {"clock set back, 8 hours on", "now+5", 0, 8.01, true, true},
        {"unreadable: as absent", "tomorrow", 0, 0, false, true},
    };
    // The clock is not reset between cases, so each one measures from its own start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::deleteAll();
        engine.scene().clearAll();
        log.clear();
        const std::int64_t start = Time::localTicks();
        if (c.stored) {
            std::string s = c.stored;
            // A prefix test: "now-9" leaves "-9", which stoll reads with its sign, giving nine
            // hours before now. "tomorrow" does not match and is stored as it stands.
            if (s.rfind("now", 0) == 0)
                s = std::to_string(Time::localTicks() +
                                   std::stoll(s.substr(3)) * 3600 * kTicksPerSecond);
            Prefs::setString("lastFreeSpinUsed", s);
        }
        if (c.banked >= 0) Prefs::setInt("hasFreeSpin", c.banked);
        build();
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(Prefs::getInt("hasFreeSpin", -1), c.banked < 0 ? 0 : c.banked) << "seeded with 0";
        if (c.storedIsStart) {
            // The tolerance of 0.1 s covers the 0.05 s that build() runs after start was read.
            EXPECT_NEAR(double(std::stoll(storedTicks()) - start), 0.0, 0.1 * kTicksPerSecond)
                << "the panel's start";
        }
        // 8.01 hours is 36 seconds past the wait.
        later(c.hoursLater);
        engine.runFor(0.05);
        EXPECT_EQ(manager->HasFreeSpin(), c.due);
        EXPECT_EQ(manager->FreeSpinBtn->activeSelf(), c.due);
        EXPECT_EQ(manager->SpinBtn->activeSelf(), !c.due);
    }
}

TEST_F(SpinManagerTest, AnUnreadableStoredTimeIsLogged) {
    // A whole number, yet still refused because it is negative.
    Prefs::setString("lastFreeSpinUsed", "-12");
    build();
    EXPECT_TRUE(log.contains("\"lastFreeSpinUsed\" \"-12\" is not a tick count"));
}

TEST_F(SpinManagerTest, TheCountdownToTheNextFreeSpin) {
    // Fractions of a second are dropped, not rounded: 61.9 shows one minute and one second.
    // Minutes and seconds are padded to two digits, hours are not.
    for (auto [seconds, text] : {std::pair{28799.5f, "7h 59m 59s"},
                                 {3600.0f, "1h 00m 00s"},
                                 {61.9f, "0h 01m 01s"},
                                 {0.5f, "0h 00m 00s"}})
        EXPECT_EQ(SpinManager::countdownText(seconds), text);
    build();
    // 6h 30m would remain, but the frames already run take a fraction of a second off, so the text
    // reads 6h 29m 59s.
    later(1.5);
    engine.runFor(0.05);
    EXPECT_EQ(manager->timeText->text, "6h 29m 59s");
}

TEST_F(SpinManagerTest, AFreeSpinIsUsedUpAndSpinsTheWheel) {
    addWallet(0);
    // Two banked spins, to show that one use clears the count to 0 instead of lowering it by one.
    Prefs::setInt("hasFreeSpin", 2);
    build();
    ASSERT_TRUE(manager->FreeSpinBtn->activeSelf());
    // Moves the clock away from the panel's start, so the stored time can match only if using the
    // spin rewrites it.
    later(0.5);
    manager->UseFreeSpin();
    EXPECT_EQ(storedTicks(), nowTicks());
    EXPECT_EQ(Prefs::getInt("hasFreeSpin"), 0);
    EXPECT_FALSE(manager->FreeSpinBtn->activeSelf());
    EXPECT_TRUE(manager->SpinBtn->activeSelf());
    EXPECT_TRUE(wheel->spinning);
    // Used up even when the wheel is still turning and ignores the request.
    Prefs::setInt("hasFreeSpin", 1);
    manager->UseFreeSpin();
    EXPECT_EQ(Prefs::getInt("hasFreeSpin"), 0);
    engine.runFor(12.5);
    // The wallet began at 0, so 50 rather than 100 shows the second request paid nothing.
    EXPECT_EQ(Prefs::getInt("coins"), 50) << "one prize";
}

TEST_F(SpinManagerTest, OpensAndClosesItsPanel) {
    build();
    // The manager sits on the panel it closes, so OpenSpinPanel() has to work while its own object
    // is inactive.
    manager->CloseSpinPanel();
    EXPECT_FALSE(manager->gameObject().activeSelf());
    EXPECT_FALSE(manager->isSpinPanelOpened);
    manager->OpenSpinPanel();
    EXPECT_TRUE(manager->gameObject().activeSelf());
    EXPECT_TRUE(manager->isSpinPanelOpened);
}

}  // namespace
