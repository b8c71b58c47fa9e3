// The level countdown: its time format, what it shows and when it ends a timed level.
#include "WaveArena.h"
#include "base/Picks.h"
#include "menus/LevelSelection.h"

using namespace bb;
using namespace bb::test;

namespace {

// Checks the clock's text format on plain numbers, then runs levels built by the arena and
// compares Countdown's shared times, the text on the Clock object and the wave system's end flags.
// A built level waits with time stopped, so a test that needs the clock to run sets the time scale
// to 1 after build.
TEST(TimeFormat, MinutesAndSecondsOfTheWholeSeconds) {
    // Fractions are cut, not rounded, so 59.99 shows 59 seconds, and minutes never turn into
    // hours: 3600 gives 60 : 00.
    const std::pair<float, const char*> cases[] = {{125, "02 : 05"}, {754, "12 : 34"}, {0.98f, "00 : 00"},
                                                   {59.99f, "00 : 59"}, {599, "09 : 59"},  {600, "10 : 00"},
                                                   {3599, "59 : 59"},  {3600, "60 : 00"}};
    for (const auto& [t, text] : cases) EXPECT_EQ(Countdown::FormatTime(t), text) << t << " s";
}

struct CountdownTest : WaveArena {
    ui::Text* timer() { return object("Clock")->getComponent<ui::Text>(); }
};

TEST_F(CountdownTest, NinetySecondsShowAndEndAtTheLastSecond) {
    build({1}, {{"istimelimitlevel", true}, {"Leveltime", 90}});
    engine.runFrames(2);  // the level still waits: time stopped
    EXPECT_EQ(timer()->text, "01 : 30");
    EXPECT_FALSE(waves->timefinish);

    Time::setTimeScale(1);
    std::string last;
    // The limit of 95 s at 60 frames a second makes a level that never ends fail the test instead
    // of hanging it.
    for (int i = 0; i < 95 * 60 && !waves->timefinish; ++i) {
        engine.runFrames(1);
        if (waves->timefinish) break;
        // Reached only in frames before the end, so last keeps the final text the player saw while
        // the level ran.
        last = timer()->text;
        EXPECT_EQ(Countdown::RemainingTime, Countdown::TotalTime);
    }
    ASSERT_TRUE(waves->timefinish);
    EXPECT_NEAR(Time::time(), 89.0, 0.05) << "ends when at most one second is left";
    EXPECT_EQ(Countdown::TotalTime, 0.0f);
    EXPECT_TRUE(timer()->text == "00 : 00" || timer()->text == "00 : 01") << timer()->text;
    EXPECT_EQ(last, "00 : 01");
}

TEST_F(CountdownTest, ALevelOpenedInARunningFrameStillShowsItsFullTimeOnTheObjectivePanel) {
    // The fight scene switches its level on in the first frame, which runs before the level
    // stops time for the objective panel.
    Picks::level = 1;
    openedByBelt = true;
    // Set before build, unlike in the other tests, so that the level opens while time is running.
    Time::setTimeScale(1);
    build({1}, {{"istimelimitlevel", true}, {"Leveltime", 90}});
    engine.runFrames(2);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the level waits for the player";
    EXPECT_EQ(Countdown::TotalTime, 90.0f);
    EXPECT_EQ(timer()->text, "01 : 30");
}

TEST_F(CountdownTest, ALevelTimeBelowOneSecondEndsAtOnceWithoutShowingIt) {
    // 0.5 s is already under the last second, so the first frame ends the level and the clock's
    // text is never written.
    build({1}, {{"isbonuslevel", true}, {"Leveltime", 0.5}});
    engine.runFrames(1);
    EXPECT_TRUE(waves->obj1);
    EXPECT_EQ(Countdown::TotalTime, 0.0f);
    EXPECT_EQ(timer()->text, "");
}

TEST_F(CountdownTest, APausedGameFreezesIt) {
    build({1}, {{"isbonuslevel", true}, {"Leveltime", 10}});
    Time::setTimeScale(1);
    engine.runFor(2);
    const float left = Countdown::TotalTime;
    Time::setTimeScale(0);
    engine.runFor(5);
    EXPECT_EQ(Countdown::TotalTime, left);
    EXPECT_FALSE(waves->obj1);
}

}  // namespace
