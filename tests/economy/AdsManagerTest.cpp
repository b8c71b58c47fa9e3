// The ads manager: what it requests at start, which units, the interstitial cycle with its
// loading panel, the fallback to the third network, banners, the video network, a single
// manager across scene loads, ads switched off, and the cross-promotion link.
#include "AdTestScene.h"
#include "economy/AdsManager.h"
#include "economy/UrlOpener.h"
#include "ads/AdBannerStrip.h"
#include "device/Device.h"
#include "ui/Image.h"

using namespace bb;
using namespace bb::test;

namespace {

// Adds a configured manager and its loading panel to the ad scene. Each call of manager() makes a
// new panel and points loadPanel at it, so loadPanel belongs to the newest manager.
struct AdsManagerTest : AdTestScene {
    GameObject* loadPanel = nullptr;

    /// A manager as the scene sets it; it begins in the next frame.
    AdsManager* manager(bool showTestAds = false) {
        loadPanel = panel("Adloadpanel");
        GameObject* o = engine.scene().createObject("AdsManager");
        auto* m = o->addComponent<AdsManager>();
        m->Adloadpanel = loadPanel;
        m->BannerAdId = "scene-banner-unit";
        m->InterstitialAdId = "scene-interstitial-unit";
        m->ZelnarAdId = "1234567";
        m->showTestAds = showTestAds;
        return m;
    }
    void TearDown() override {
        AdTestScene::TearDown();
        // The link opener is process-wide and would outlive the test. The one set below captures a
        // local vector by reference, so it must be removed before anything else can call it.
        device::setLinkOpener({});
    }
};

// Runs the same start twice, with production and with test units, and expects the scene's ids to
// be ignored in the second pass.
TEST_F(AdsManagerTest, TestAdsUseTheFixedTestUnitsWhateverTheSceneSets) {
    for (bool test : {false, true}) {
        SCOPED_TRACE(test ? "test ads" : "production units");
        AdsManager* m = manager(test);
        engine.runFrames(1);
        ASSERT_TRUE(m->bannerView && m->interstitial);
        EXPECT_EQ(m->bannerView->unitId(), test ? nimbus::testUnit(nimbus::AdFormat::Banner) : "scene-banner-unit");
        EXPECT_EQ(m->interstitial->unitId(),
                  test ? nimbus::testUnit(nimbus::AdFormat::Interstitial) : "scene-interstitial-unit");
        EXPECT_EQ(m->testBannerAdId, nimbus::testUnit(nimbus::AdFormat::Banner));
        EXPECT_EQ(nimbus::MobileAds::isTestDevice(), test) << "this device registered as a test device";
        loadTime();
        EXPECT_TRUE(log.contains("Banner HandleAdLoaded event received"));
        EXPECT_TRUE(log.contains("HandleAdLoaded event received"));
        EXPECT_TRUE(nimbus::MobileAds::isInitialized());
        EXPECT_TRUE(zelnar::Advertisement::isInitialized());
        EXPECT_TRUE(torv::Interstitial::hasCached());
        // The networks keep static state, so the manager goes first and each network is then
        // reset. Otherwise the second pass could pass its initialised and cached checks on what
        // the first left behind.
        engine.scene().destroy(&m->gameObject());
        engine.runFrames(1);
        nimbus::MobileAds::reset();
        zelnar::Advertisement::reset();
        torv::Interstitial::reset();
    }
}

// bHasBanner is the master switch: without it neither the start nor ShowBanner() creates a banner.
// bShowBannerAtStart only decides whether one appears unasked.
TEST_F(AdsManagerTest, BannerFlagsDecideWhetherABannerIsEverCreated) {
    struct Case {
        bool hasBanner, atStart;
        bool afterStart, afterShowBanner;
    } cases[] = {
        {true, true, true, true},
        {true, false, false, true},
        {false, true, false, false},
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bHasBanner " << c.hasBanner << " bShowBannerAtStart " << c.atStart);
        AdsManager* m = manager();
        // The flags are set before the manager's first frame, which comes inside loadTime(), so
        // its start already sees them.
        m->bHasBanner = c.hasBanner;
        m->bShowBannerAtStart = c.atStart;
        loadTime();
        EXPECT_EQ(bool(m->bannerView), c.afterStart);
        EXPECT_EQ(bool(ui::Canvas::findControl(engine.scene(), AdBannerStrip::kStrip)), c.afterStart);
        m->ShowBanner();
        loadTime();
        EXPECT_EQ(bool(m->bannerView), c.afterShowBanner);
        // In the first row a banner is already up when ShowBanner() is called, so a count of 1
        // proves the old strip went away.
        EXPECT_EQ(engine.scene().findObjectsOfType<AdBannerStrip>().size(), c.afterShowBanner ? 1u : 0u)
            << "a new banner replaces the old one";
        m->CloseBanner();
        run(0.1);
        EXPECT_FALSE(m->bannerView);
        EXPECT_EQ(ui::Canvas::findControl(engine.scene(), AdBannerStrip::kStrip), nullptr);
        // Only one manager may live at a time, so this one has to be gone before the next row
        // creates its own.
        engine.scene().destroy(&m->gameObject());
        engine.runFrames(1);
    }
}

TEST_F(AdsManagerTest, AnInterstitialBehindTheLoadingPanelOpensClosesAndIsRequestedAgain) {
    AdsManager* m = manager();
    loadTime();
    // Kept for comparison after the close, where the manager must hold a different ad object.
    auto first = m->interstitial;
    ASSERT_TRUE(first->isLoaded());

    m->ShowInterWithLodPanel();
    EXPECT_TRUE(loadPanel->activeSelf());
    // The checks fall at 0.45 s and 0.55 s, either side of the half-second wait: panel up and no
    // card, then card up and panel hidden.
    run(0.45);
    EXPECT_TRUE(loadPanel->activeSelf()) << "half a second before the ad";
    EXPECT_EQ(card(nimbus::kNetworkName), nullptr);
    run(0.1);
    EXPECT_NE(card(nimbus::kNetworkName), nullptr);
    EXPECT_FALSE(loadPanel->activeSelf()) << "the opening event hides the panel";
    EXPECT_TRUE(log.contains("HandleAdOpened event received"));

    click(AdOverlay::kCardBody);
    run(0.1);
    EXPECT_TRUE(log.contains("HandleAdLeavingApplication event received"));

    watchTime();
    EXPECT_TRUE(log.contains("HandleAdClosed event received"));
    EXPECT_NE(m->interstitial, first) << "closing requests the next interstitial";
    loadTime();
    EXPECT_TRUE(m->interstitial->isLoaded());
}

TEST_F(AdsManagerTest, WithNothingLoadedThePrimaryRetriesAndTheThirdNetworkStandsIn) {
    // Only the primary network is starved; the third network still fills, so it has an
    // interstitial cached to stand in.
    Settings::set("ads.primary.fill", 0.0f);
    AdsManager* m = manager();
    loadTime();
    EXPECT_TRUE(log.contains("HandleFailedToReceiveAd event received with message: No fill"));
    ASSERT_TRUE(torv::Interstitial::hasCached());

    // The mode button: the panel must not stay up when the primary has nothing to open.
    auto failed = m->interstitial;
    m->ShowInterWithLodPanel();
    // 0.6 s outlasts the panel's half-second wait, so the decision to fall back has been made by
    // now.
    run(0.6);
    EXPECT_NE(m->interstitial, failed) << "a new primary request";
    EXPECT_NE(card(torv::kNetworkName), nullptr);
    EXPECT_FALSE(loadPanel->activeSelf());
    watchTime();

    // Nothing cached any more: the third network caches one for next time; nothing shows.
    m->ShowInter();
    run(0.1);
    EXPECT_TRUE(cards().empty());
    loadTime();
    EXPECT_TRUE(torv::Interstitial::hasCached());
}

// The first show uses the primary ad and leaves the third network's cached one untouched, so the
// second show has something to fall back on.
TEST_F(AdsManagerTest, PausingAgainRightAfterAnInterstitialClosedLoadsAnewAndFallsBack) {
    AdsManager* m = manager();
    loadTime();
    m->ShowInter();
    run(0.1);
    watchTime();
    ASSERT_TRUE(log.contains("HandleAdClosed event received"));
    auto reloading = m->interstitial;
    // Guards the precondition: the close has requested a new ad whose latency isn't over, so the
    // next call meets an interstitial that is still loading.
    ASSERT_FALSE(reloading->isLoaded());

    m->ShowInter();  // before the next one has loaded
    EXPECT_NE(m->interstitial, reloading) << "another load starts";
    run(0.1);
    EXPECT_NE(card(torv::kNetworkName), nullptr);
    EXPECT_EQ(card(nimbus::kNetworkName), nullptr);
}

// The first manager survives clearForLoad(), and a copy arriving with the reloaded scene must give
// way to it, or requests and shows would be doubled.
TEST_F(AdsManagerTest, OneManagerLivesAcrossSceneLoads) {
    AdsManager* first = manager();
    engine.runFrames(1);
    engine.scene().clearForLoad();  // the menu scene is left…
    engine.runFrames(1);
    ASSERT_EQ(AdsManager::instance, first);

    AdsManager* second = manager();  // …and loaded again with its own copy
    engine.runFrames(2);
    EXPECT_EQ(AdsManager::instance, first);
    EXPECT_EQ(engine.scene().findObjectsOfType<AdsManager>(true).size(), 1u);
    // The second manager has been destroyed by now, so only its address is compared; it must not
    // be dereferenced.
    EXPECT_FALSE(second == first);
}

TEST_F(AdsManagerTest, TheVideoNetworkShowsOnTheWayHome) {
    AdsManager* m = manager();
    loadTime();
    m->ShowZelnar();
    run(0.1);
    EXPECT_NE(card(zelnar::kNetworkName), nullptr);
}

TEST_F(AdsManagerTest, WithAdsOffNothingIsRequestedShownOrWaitedFor) {
    // Set before the manager begins, so its start already sees ads switched off and creates
    // neither an interstitial nor a banner.
    Settings::set("ads.enabled", false);
    AdsManager* m = manager();
    loadTime();
    EXPECT_FALSE(m->interstitial);
    EXPECT_FALSE(m->bannerView);
    m->ShowInterWithLodPanel();
    EXPECT_FALSE(loadPanel->activeSelf()) << "no loading panel";
    m->ShowInter();
    m->ShowZelnar();
    m->ShowBanner();
    // Waits a full load time before looking, so that a card, panel or banner that turned up late
    // would be caught too.
    loadTime();
    EXPECT_TRUE(cards().empty());
    EXPECT_FALSE(loadPanel->activeSelf());
    EXPECT_FALSE(m->bannerView);
}

// Feeds one button a list of addresses and records what reaches the link opener. The scheme is
// matched without regard to case, a host is required, and a space or line break anywhere rejects
// the link.
TEST_F(AdsManagerTest, TheCrossPromotionButtonOpensOnlyWebLinks) {
    std::vector<std::string> opened;
    device::setLinkOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    GameObject* o = engine.scene().createObject("Promo");
    auto* image = o->addComponent<ui::Image>();
    auto* link = o->addComponent<UrlOpener>();
    link->Urllist = {"https://example.com/brawl", "star"};
    engine.runFrames(1);
    EXPECT_EQ(image->sprite, "star");

    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.com/brawl", true},
        {"HTTP://example.com", true},
        {"http://example.com/a?b=c#d", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com", false},
        {"http://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"-https://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        link->Urllist.Url = c.url;
        // The handler is called by its lower-case name. The call itself succeeds for refused links
        // too; refusal shows only in the opener not being reached.
        ASSERT_TRUE(link->call("openurl"));
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(opened[0], c.url);
        }
        EXPECT_EQ(device::isWebLink(c.url), c.opens);
    }
    EXPECT_TRUE(log.contains("only http and https links are opened"));
}

}  // namespace
