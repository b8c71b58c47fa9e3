// The simulated networks: answers come from the service thread and reach listeners only on
// the main thread; fill, latency, failed shows and early closes follow the settings; the ad
// shows as a card the player can close, or as a strip at its place.
#include <atomic>
#include <thread>

#include "AdTestScene.h"
#include "ads/AdBannerStrip.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "scene/Time.h"

using namespace bb;
using namespace bb::test;

namespace {

using AdNetworks = AdTestScene;

// Four workers post 250 calls each, and the test thread alone drains them. Exact counts before and
// after the drain show that no call is lost, doubled or run early.
TEST(MainThreadDispatcher, CallsPostedFromOtherThreadsRunOnlyWhenTheMainThreadDrains) {
    // The queue is shared by the whole process, so calls left over from an earlier test would
    // upset the exact counts below.
    MainThreadDispatcher::clear();
    // Not atomic on purpose: the thread sanitizer reports any call that runs off the main
    // thread while another does.
    std::vector<int> seen;
    std::atomic<int> posted{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([w, &seen, &posted] {
            for (int i = 0; i < 250; ++i) {
                // The value packs worker and index into one number: worker 2 posting its call 7
                // gives 2007, which the loop below splits with / 1000 and % 1000. Indices stay
                // below 250, so values of different workers can't collide.
                MainThreadDispatcher::post([&seen, w, i] { seen.push_back(w * 1000 + i); });
                ++posted;
            }
        });
    // Joining first makes the pending count final and keeps the captured references to locals
    // valid while the workers use them.
    for (auto& t : workers) t.join();
    EXPECT_EQ(posted, 1000);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(MainThreadDispatcher::pending(), 1000u);

    EXPECT_EQ(MainThreadDispatcher::drain(), 1000u);
    ASSERT_EQ(seen.size(), 1000u);
    // Each thread's calls keep their order.
    std::vector<int> last(4, -1);
    for (int v : seen) {
        // The -1 start lets index 0 pass, and the strict comparison also fails on a call that ran
        // twice. Workers may interleave freely; only the order within one worker is checked.
        EXPECT_GT(v % 1000, last[v / 1000]);
        last[v / 1000] = v % 1000;
    }
    EXPECT_EQ(MainThreadDispatcher::pending(), 0u);
}

// Separates the two halves of an answer: the service thread finishes its job, then a frame on the
// test thread delivers it. Looking between the two shows that neither the listener nor the ad's
// own state has changed yet.
TEST_F(AdNetworks, AnEventRaisedOnTheServiceThreadTouchesNothingUntilTheMainThreadRunsIt) {
    auto ad = nimbus::InterstitialAd::create("unit");
    int heard = 0;
    std::thread::id heardOn;
    ad->onAdLoaded.subscribe([&] {
        ++heard;
        heardOn = std::this_thread::get_id();
    });
    ad->loadAd(nimbus::AdRequest::Builder().build());

    // The service answers on its thread, but no frame has drained the hand-over yet.
    service.catchUp(kLatency + 1);
    EXPECT_EQ(service.jobsRun(), 1u);
    EXPECT_EQ(MainThreadDispatcher::pending(), 1u);
    EXPECT_EQ(heard, 0);
    // The loaded state waits for the main thread just like the event does, so game code can't see
    // a loaded ad before its listeners are told.
    EXPECT_FALSE(ad->isLoaded());

    engine.runFrames(1);
    EXPECT_EQ(heard, 1);
    // The test thread drives the engine's frames and so counts as the main thread here.
    EXPECT_EQ(heardOn, std::this_thread::get_id());
    EXPECT_TRUE(ad->isLoaded());
}

// Each row sets the switches, loads a fresh ad and looks at it just before and just after the
// latency. Fills are exactly 0 or 1, so each row has one expected outcome.
TEST_F(AdNetworks, LoadsFollowFillLatencyAndTheAdsSwitch) {
    struct Case {
        const char* name;
        float fill, primaryFill;
        bool enabled;
        bool loadedAfterLatency;
        const char* failure;  ///< message of the failed load, or null
    } cases[] = {
        {"filled", 1, 1, true, true, nullptr},
        {"no fill", 0, 1, true, false, "No fill"},
        {"the primary network alone unfilled", 1, 0, true, false, "No fill"},
        {"ads off", 1, 1, false, false, "Ads are switched off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::set("ads.fill", c.fill);
        Settings::set("ads.primary.fill", c.primaryFill);
        Settings::set("ads.enabled", c.enabled);
        auto ad = nimbus::RewardedAd::create("unit");
        bool loaded = false;
        std::string failed;
        ad->onAdLoaded.subscribe([&] { loaded = true; });
        ad->onAdFailedToLoad.subscribe([&](const std::string& m) { failed = m; });
        ad->loadAd(nimbus::AdRequest::Builder().build());
        // The two runs put the checks 0.1 s either side of the latency: nothing may be loaded at
        // kLatency - 0.1, and the answer must be in at kLatency + 0.1.
        run(kLatency - 0.1);
        EXPECT_FALSE(loaded) << "answered before the latency";
        // Only the switched-off row expects its failure this early; the "No fill" rows are checked
        // after the latency.
        if (!c.enabled) {
            EXPECT_EQ(failed, c.failure) << "with ads off a load fails at once";
        }
        run(0.2);
        EXPECT_EQ(loaded, c.loadedAfterLatency);
        EXPECT_EQ(ad->isLoaded(), c.loadedAfterLatency);
        // A null failure becomes an empty string, because comparing a std::string with a null
        // pointer is undefined. The filled row thereby also proves that no failure event came.
        EXPECT_EQ(failed, c.failure ? c.failure : "");
    }
}

// Listeners append words to one string, so a single comparison checks which events came, how often
// and in what order. The reward has to come before the close, and an early close or a failed show
// must leave it out.
TEST_F(AdNetworks, ARewardedVideoPaysOnlyWhenItRunsToItsEnd) {
    struct Case {
        const char* name;
        float showFailure = 0;
        // -1 leaves the ad to run its course; 1 has it closed after one second, before the reward
        // is earned.
        float closeAfter = -1;
        bool clickClose = false;
        float timeScale = 1;
        const char* events;
    } cases[] = {
        {"watched", 0, -1, false, 1, "opening reward closed "},
        {"watched while the game is paused", 0, -1, false, 0, "opening reward closed "},
        {"the player closes it after a second", 0, 1, false, 1, "opening closed "},
        {"the player clicks the close button", 0, -1, true, 1, "opening closed "},
        {"the network cannot show it", 1, -1, false, 1, "failedToShow "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::set("ads.showFailure", c.showFailure);
        Settings::set("ads.closeAfter", c.closeAfter);
        auto ad = nimbus::RewardedAd::create(nimbus::testUnit(nimbus::AdFormat::Rewarded));
        std::string events;
        ad->onAdOpening.subscribe([&] { events += "opening "; });
        ad->onUserEarnedReward.subscribe([&](const nimbus::Reward&) { events += "reward "; });
        ad->onAdClosed.subscribe([&] { events += "closed "; });
        ad->onAdFailedToShow.subscribe([&](const std::string&) { events += "failedToShow "; });
        ad->loadAd(nimbus::AdRequest::Builder().build());
        loadTime();
        ASSERT_TRUE(ad->isLoaded());

        // The scale changes only after the load, so the row with scale 0 tests the show alone. Its
        // video must still finish and pay, which means the ad can't be timed by scaled game time.
        Time::setTimeScale(c.timeScale);
        ad->show();
        // The ad is spent as soon as show() is called, even in the row where the network then
        // fails to show it.
        EXPECT_FALSE(ad->isLoaded()) << "a shown ad is used up";
        run(0.1);
        if (c.showFailure == 0) {
            AdOverlay* shown = card(nimbus::kNetworkName);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->card().kind, "Rewarded video");
            EXPECT_TRUE(shown->card().test);
            if (c.clickClose) click(AdOverlay::kCloseButton);
        } else {
            EXPECT_TRUE(cards().empty());
        }
        watchTime();
        // The time scale is global, so it goes back to 1 before the next row loads its ad.
        Time::setTimeScale(1);
        EXPECT_EQ(events, c.events);
        EXPECT_TRUE(cards().empty()) << "the card is gone";
    }
}

// Follows one interstitial through its countdown, its place above other UI and a click on its
// body, which has to raise the leaving event.
TEST_F(AdNetworks, TheCardCountsDownInWholeSecondsAndTakesThePointers) {
    auto ad = nimbus::InterstitialAd::create("production-unit");
    ad->loadAd(nimbus::AdRequest::Builder().build());
    loadTime();
    ad->show();
    run(0.1);
    AdOverlay* shown = card(nimbus::kNetworkName);
    ASSERT_NE(shown, nullptr);
    // An ordinary unit id gives a card without the test mark, while the rewarded test above uses
    // testUnit() and expects the mark.
    EXPECT_FALSE(shown->card().test);
    // The control is looked up anew on each call, and a missing one yields "(none)", so the
    // comparison fails readably instead of dereferencing null.
    auto countdown = [&] {
        GameObject* o = ui::Canvas::findControl(engine.scene(), "AdCountdown");
        return o ? o->getComponent<ui::Text>()->text : std::string("(none)");
    };
    EXPECT_EQ(countdown(), "Ad ends in 3");
    // The readings fall about 0.1 s and 1.1 s into the show, clear of the whole-second steps where
    // the text changes.
    run(1.0);
    EXPECT_EQ(countdown(), "Ad ends in 2");
    // The card sits on top: a press anywhere lands on it, not on the game's UI below.
    GameObject* game = engine.scene().createObject("GameUi");
    game->addComponent<ui::Canvas>()->sortOrder = 100;
    GameObject* button = engine.scene().createObject("GameButton", game);
    auto* r = button->addComponent<ui::RectTransform>();
    // Anchors from corner to corner with no extra size stretch the button over its whole parent,
    // so it lies under the pressed point and competes for the hit.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    button->addComponent<ui::Image>();
    EXPECT_EQ(ui::UiInput::hitTest(engine.scene(), {640, 700})->name, "AdBackdrop");

    int leaving = 0;
    ad->onAdLeavingApplication.subscribe([&] { ++leaving; });
    click(AdOverlay::kCardBody);
    run(0.1);
    EXPECT_EQ(leaving, 1);
}

// A banner needs no show() call: once loaded, its strip appears by itself and stays until
// destroy().
TEST_F(AdNetworks, ABannerShowsItsStripAtItsPlaceUntilDestroyed) {
    auto banner = nimbus::BannerView::create("unit", nimbus::AdSize::banner(), nimbus::AdPosition::Top);
    std::string events;
    banner->onAdLoaded.subscribe([&] { events += "loaded "; });
    banner->onAdOpening.subscribe([&] { events += "opening "; });
    banner->onAdLeavingApplication.subscribe([&] { events += "leaving "; });
    banner->onAdClosed.subscribe([&] { events += "closed "; });
    banner->loadAd(nimbus::AdRequest::Builder().build());
    loadTime();
    ASSERT_TRUE(banner->isShowing());
    GameObject* strip = ui::Canvas::findControl(engine.scene(), AdBannerStrip::kStrip);
    ASSERT_NE(strip, nullptr);
    const auto rect = strip->getComponent<ui::RectTransform>()->screenRect();
    // Screen y grows downwards from the top edge, so a strip at the top has y 0. Its centre at x
    // 640 is the middle of the screen.
    EXPECT_NEAR(rect.y, 0, 1e-3) << "top of the screen";
    EXPECT_NEAR(rect.center().x, 640, 1e-3);
    EXPECT_NEAR(rect.w, 480, 1e-3);

    click(AdBannerStrip::kStrip);
    run(0.1);
    // One click yields the whole run of opening, leaving and closed, in that order, after the
    // single loaded event.
    EXPECT_EQ(events, "loaded opening leaving closed ");

    banner->destroy();
    run(0.1);
    EXPECT_EQ(ui::Canvas::findControl(engine.scene(), AdBannerStrip::kStrip), nullptr);
}

// Contrasts two ways of getting an ad ready: the video network reloads by itself after a show,
// while the interstitial network holds one only after cache() is called.
TEST_F(AdNetworks, TheOtherNetworksShowTheirCardsOnlyWhenReady) {
    // The video network needs its game identifier; it keeps a video ready once started.
    zelnar::Advertisement::initialize("");
    EXPECT_TRUE(log.contains("no game identifier"));
    zelnar::Advertisement::show();
    run(0.1);
    EXPECT_EQ(card(zelnar::kNetworkName), nullptr);

    // The earlier call with an empty identifier must not block this one, so a valid identifier
    // still starts the network.
    zelnar::Advertisement::initialize("1234567");
    loadTime();
    ASSERT_TRUE(zelnar::Advertisement::isReady());
    zelnar::Advertisement::show();
    run(0.1);
    EXPECT_NE(card(zelnar::kNetworkName), nullptr);
    watchTime();
    EXPECT_EQ(card(zelnar::kNetworkName), nullptr);
    loadTime();
    EXPECT_TRUE(zelnar::Advertisement::isReady()) << "the next video loads after a show";

    // The interstitial network shows what it cached, once.
    EXPECT_FALSE(torv::Interstitial::hasCached());
    torv::Interstitial::cache();
    loadTime();
    ASSERT_TRUE(torv::Interstitial::hasCached());
    torv::Interstitial::show();
    // The cached ad is used up by show() itself, before a frame has put the card on screen.
    EXPECT_FALSE(torv::Interstitial::hasCached());
    run(0.1);
    EXPECT_NE(card(torv::kNetworkName), nullptr);
}

}  // namespace
