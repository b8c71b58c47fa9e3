// Rewarded videos: the payout of each reward number, the load-on-press rule, a video that
// cannot be shown, one closed early, ads switched off, the test unit, and the panels.
#include "AdTestScene.h"
#include "economy/AdsManager.h"
#include "menus/RewardAdPanels.h"
#include "menus/RewardedAdManager.h"
#include "base/PrefKeys.h"
#include "fight/GameManager.h"
#include "ui/Text.h"

using namespace bb;
using namespace bb::test;

namespace {

/// Stands in for the fight manager: counts the level-end operations the payouts call.
class FightManagerProbe : public GameManager {
public:
    // Each count rises only through the operation registered below, so it stays 0 unless a payout
    // calls that operation by name.
    int reward2x = 0, reward3x = 0, revive = 0;
    // Publishes the probe as the shared instance and leaves out the base manager's own start-up;
    // the empty hooks below keep its per-frame work out of the tests too.
    void onCreate() override { instance = this; }
    void onBegin() override {}
    void onLateFrame() override {}
    void onDestroy() override {
        // Clears the shared pointer only while it still points here, so a probe destroyed late
        // cannot wipe out a newer one.
        if (instance == this) instance = nullptr;
    }
    static void describe(TypeBuilder<FightManagerProbe>& t) {
        t.op("Reward2x", std::function<void(FightManagerProbe&, const Arg&)>(
                             [](FightManagerProbe& p, const Arg&) { ++p.reward2x; }));
        t.op("Reward3x", std::function<void(FightManagerProbe&, const Arg&)>(
                             [](FightManagerProbe& p, const Arg&) { ++p.reward3x; }));
        t.op("Revive", std::function<void(FightManagerProbe&, const Arg&)>(
                           [](FightManagerProbe& p, const Arg&) { ++p.revive; }));
    }
};
BB_COMPONENT(FightManagerProbe, "FightManagerProbe");

/// Stands in for the prize wheel: remembers the spins asked of it.
class WheelProbe : public Component {
public:
    std::vector<int> spins;
    // The argument is kept as well as the call, because the payout test checks both how many spins
    // came and that the spin was asked for with 0.
    void Spin(int paid) { spins.push_back(paid); }
    static void describe(TypeBuilder<WheelProbe>& t) { t.op("Spin", &WheelProbe::Spin); }
};
BB_COMPONENT(WheelProbe, "WheelProbe");

// Puts the payout targets, the three panels and the ad manager into one scene. The pointers are
// borrowed from scene objects, so they are valid only as long as the scene keeps those objects.
struct RewardedAdsTest : AdTestScene {
    GameObject *reward = nullptr, *skipped = nullptr, *failed = nullptr;
    FightManagerProbe* fight = nullptr;
    WheelProbe* wheel = nullptr;
    RewardAdPanels* panels = nullptr;
    RewardedAdManager* rewarded = nullptr;
    ui::Text* price = nullptr;

    void SetUp() override {
        AdTestScene::SetUp();
        fight = engine.scene().createObject("GameManager")->addComponent<FightManagerProbe>();
        wheel = engine.scene().createObject("Wheel")->addComponent<WheelProbe>();
        price = engine.scene().createObject("Pricetext")->addComponent<ui::Text>();
        reward = panel("Reward");
        skipped = panel("Skipped");
        failed = panel("Failed");
        panels = engine.scene().createObject("RewardPanels")->addComponent<RewardAdPanels>();
        panels->Reward = reward;
        panels->Skipped = skipped;
        panels->Failed = failed;
        panels->Wheel = &wheel->gameObject();
        rewarded = engine.scene().createObject("Rewarded")->addComponent<RewardedAdManager>();
        // Set before loadTime lets the first load run: the test-unit test expects the first video
        // to carry this id.
        rewarded->rewardedAdId = "scene-rewarded-unit";
        loadTime();  // the first video loads at start
    }
    int coins() const { return PrefKeys::coins().get(); }
    /// A press of a rewarded button, and the video (if one shows) watched to its end.
    void pressAndWatch(int num) {
        // With a video ready, the press shows it and the time below plays it out. With none ready,
        // the press only starts a load, and the same time lets that load finish, which the
        // twice-in-a-row test relies on.
        rewarded->ShowRewardedAd(num);
        run(0.1);
        watchTime();
    }
};

// Runs all the reward numbers through one scene, resetting the state by hand between cases.
// Numbers 3, 6 and -1 still have to report an earned reward while coins, counters and spins stay
// untouched, so an unknown number is harmless but does use up a video.
TEST_F(RewardedAdsTest, EachRewardNumberPaysItsOwnReward) {
    struct Case {
        int num;
        int coins, reward2x, reward3x, revive, spins;
    } cases[] = {
        {0, 500, 0, 0, 0, 0},
        {1, 0, 1, 0, 0, 0},
        {2, 0, 0, 1, 0, 0},
        {3, 0, 0, 0, 0, 0},  // a video is shown and nothing is paid
        {4, 0, 0, 0, 1, 0},
        {5, 0, 0, 0, 0, 1},
        {6, 0, 0, 0, 0, 0},
        {-1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reward " << c.num);
        // Brings the coins back to 0, so the expected coins are the amount of this one payout and
        // not a running total.
        Prefs::deleteAll();
        fight->reward2x = fight->reward3x = fight->revive = 0;
        wheel->spins.clear();
        log.clear();
        // A watched video is used up, so after the first case a press is needed just to start the
        // next load. Without it pressAndWatch would load and pay nothing.
        if (!rewarded->rewardedAd->isLoaded()) {
            rewarded->ShowRewardedAd(c.num);  // the load-only press
            loadTime();
        }
        pressAndWatch(c.num);
        EXPECT_TRUE(log.contains("AdLoaded"));
        EXPECT_TRUE(log.contains("HandleUserEarnedReward"));
        EXPECT_EQ(rewarded->rewardNum, c.num);
        EXPECT_EQ(coins(), c.coins);
        EXPECT_EQ(fight->reward2x, c.reward2x);
        EXPECT_EQ(fight->reward3x, c.reward3x);
        EXPECT_EQ(fight->revive, c.revive);
        // Has to stop the test on a mismatch, since the check below reads element 0 and would run
        // off an empty list.
        ASSERT_EQ(wheel->spins.size(), std::size_t(c.spins));
        if (c.spins) {
            EXPECT_EQ(wheel->spins[0], 0) << "a free spin";
        }
    }
}

// Three presses give 500, 500 and 1000 coins: the first shows the video loaded at start, the
// second finds none and loads, the third shows that one. The price text follows the new total, not
// the amount added.
TEST_F(RewardedAdsTest, FreeCoinsTwiceInARowTheSecondPressOnlyLoads) {
    pressAndWatch(0);
    EXPECT_EQ(coins(), 500);
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_EQ(price->text, "  500");
    run(2);
    EXPECT_FALSE(reward->activeSelf()) << "the reward panel shows for 2 seconds";

    log.clear();
    pressAndWatch(0);
    EXPECT_TRUE(log.contains("NotLoaded"));
    EXPECT_FALSE(log.contains("HandleUserEarnedReward"));
    EXPECT_EQ(coins(), 500) << "the press after a watched video shows nothing";

    pressAndWatch(0);  // the load has finished by now
    EXPECT_EQ(coins(), 1000);
    EXPECT_EQ(price->text, "  1000");
}

TEST_F(RewardedAdsTest, AVideoThatCannotBeShownShowsTheFailedPanelAndPaysNothing) {
    // Switched on after SetUp has loaded a video, so the load succeeds and it is the showing that
    // fails.
    Settings::set("ads.showFailure", 1.0f);
    rewarded->ShowRewardedAd(0);
    run(0.1);
    EXPECT_TRUE(log.contains("No Ad"));
    EXPECT_TRUE(log.contains("HandleRewardedAdFailedToShow"));
    EXPECT_TRUE(failed->activeSelf());
    EXPECT_TRUE(cards().empty());
    run(2);
    EXPECT_FALSE(failed->activeSelf());
    EXPECT_EQ(coins(), 0);
}

TEST_F(RewardedAdsTest, AVideoClosedEarlyPaysNothingAndShowsNoPanel) {
    // Reward 1 is used because its payout would be visible as reward2x going up; the early close
    // has to keep it at 0.
    Settings::set("ads.closeAfter", 1.0f);
    pressAndWatch(1);
    EXPECT_EQ(fight->reward2x, 0);
    EXPECT_FALSE(log.contains("HandleUserEarnedReward"));
    EXPECT_FALSE(reward->activeSelf() || skipped->activeSelf() || failed->activeSelf());
}

// Ads go off with one video already loaded, so the first press covers a ready video and the three
// in the loop cover load attempts. No press may leave a card on screen, or the player would wait
// for something that never comes.
TEST_F(RewardedAdsTest, WithAdsOffNoVideoShowsAndNothingIsPaid) {
    Settings::set("ads.enabled", false);
    rewarded->ShowRewardedAd(0);  // the video loaded at start is not shown either
    for (int press = 0; press < 3; ++press) {
        rewarded->ShowRewardedAd(0);
        EXPECT_TRUE(cards().empty()) << "nothing to wait for";
        loadTime();
    }
    EXPECT_TRUE(cards().empty());
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(log.contains("HandleUserEarnedReward"));
    EXPECT_TRUE(log.contains("HandleRewardedAdFailedToLoad"));
}

// The unit is fixed when a video is loaded. Turning test ads on therefore leaves the loaded scene
// video as it is, and the test unit appears only after that video is used up and another press
// loads a new one.
TEST_F(RewardedAdsTest, TestAdsInTheAdsManagerUseTheTestRewardedUnit) {
    EXPECT_EQ(rewarded->rewardedAd->unitId(), "scene-rewarded-unit");
    auto* ads = engine.scene().createObject("AdsManager")->addComponent<AdsManager>();
    ads->showTestAds = true;
    rewarded->ShowRewardedAd(0);
    pressAndWatch(0);  // consumes the scene unit's video
    rewarded->ShowRewardedAd(0);  // loads anew, now with the test unit
    EXPECT_EQ(rewarded->rewardedAd->unitId(), nimbus::testUnit(nimbus::AdFormat::Rewarded));
}

TEST_F(RewardedAdsTest, PanelsShowForTheirMoment) {
    struct Case {
        const char* operation;
        // A pointer to member, so the table can name a fixture panel and the loop can look it up
        // on the running test.
        GameObject* RewardedAdsTest::*panel;
        bool shownAtOnce;
        double hiddenAfter;
    } cases[] = {
        {"SkippedAd", &RewardedAdsTest::skipped, true, 2},
        {"NoAdAvailable", &RewardedAdsTest::failed, true, 2},
        {"DoubleReward", &RewardedAdsTest::reward, true, 1},
        {"TrippleReward", &RewardedAdsTest::reward, true, 1},
        {"FreeSpin", &RewardedAdsTest::reward, true, 1},
        {"isrewardgiven", &RewardedAdsTest::reward, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        GameObject* p = this->*c.panel;
        // Starting visible makes the last case meaningful: isrewardgiven has to hide the reward
        // panel at once, while DoubleReward has to leave it up for its second. The other panels
        // start hidden, so there the operation itself must show them.
        p->setActive(true);  // the reward panel is up when a payout starts
        if (c.panel != &RewardedAdsTest::reward) p->setActive(false);
        ASSERT_TRUE(panels->call(c.operation));
        EXPECT_EQ(p->activeSelf(), c.shownAtOnce);
        // Looks 0.1 s before and 0.1 s after the limit: a 2 second panel is still up at 1.9 s and
        // gone at 2.1 s.
        run(c.hiddenAfter - 0.1);
        EXPECT_EQ(p->activeSelf(), c.shownAtOnce);
        run(0.2);
        EXPECT_FALSE(p->activeSelf());
    }
}

}  // namespace
