/*
 * Requests, holds and shows ads from three networks through one manager that outlives scene loads.
 * Interstitials are requested ahead of need: one at start, another when one closes, and another
 * when a show finds none loaded. The loading panel goes up before an interstitial and comes down
 * through the ad's events, or in ShowInter when nothing is loaded. The show operations check the
 * ads switch themselves, so they do nothing while it is off.
 */
#include "economy/AdsManager.h"

#include "ads/AdNetworkService.h"
#include "device/Device.h"
#include "log/Log.h"
#include "scene/Scene.h"
#include "ads/TorvAds.h"
#include "ads/ZelnarAds.h"

namespace bb {

BB_COMPONENT(AdsManager, "AdsManager");

template <class T>
void AdsManager::describe(TypeBuilder<T>& t) {
    t.op("ShowInterWithLodPanel", &AdsManager::ShowInterWithLodPanel);
    t.op("ShowInter", &AdsManager::ShowInter);
    t.op("ShowTorv", &AdsManager::ShowTorv);
    t.op("ShowZelnar", &AdsManager::ShowZelnar);
    t.op("ShowBanner", &AdsManager::ShowBanner);
    t.op("CloseBanner", &AdsManager::CloseBanner);
}

void AdsManager::reflect(Reflector& r) {
    r.field("Adloadpanel", Adloadpanel);
    r.field("BannerAdId", BannerAdId);
    r.field("InterstitialAdId", InterstitialAdId);
    r.field("BannerAdPosition", BannerAdPosition);
    r.field("bHasBanner", bHasBanner);
    r.field("bShowBannerAtStart", bShowBannerAtStart);
    r.field("ZelnarAdId", ZelnarAdId);
    r.field("showTestAds", showTestAds);
}

void AdsManager::onCreate() {
    if (instance) {
        // A later copy (the menu scene loaded again): the first manager stays.
        duplicate_ = true;
        setEnabled(false);
        // Takes away this component, not the object that carries it.
        gameObject().scene().destroy(this);
        return;
    }
    instance = this;
    gameObject().scene().dontDestroyOnLoad(&gameObject());
}

void AdsManager::onDestroy() {
    // A copy never became the shared instance and requested no ads, so it has nothing to release.
    if (duplicate_) return;
    if (instance == this) instance = nullptr;
    if (interstitial) interstitial->destroy();
    if (bannerView) bannerView->destroy();
    // A replaced ad that was still showing is held apart from the current one, so it needs its own
    // destroy call.
    if (onScreen_) onScreen_->destroy();
    onScreen_ = nullptr;
    interstitial = nullptr;
    bannerView = nullptr;
}

bool AdsManager::adsOn() { return AdSettings::enabled(); }

void AdsManager::onBegin() {
    if (duplicate_) return;
    // Leaving here means that none of the three networks is even initialized.
    if (!adsOn()) {
        log::info("Ads are switched off: no ad is requested");
        return;
    }
    // The test device is registered before initialize and the first requests, so that these
    // already run with it.
    if (showTestAds) {
        nimbus::RequestConfiguration configuration;
        configuration.testDeviceIds.push_back(device::uniqueIdentifier());
        nimbus::MobileAds::setRequestConfiguration(configuration);
    }
    nimbus::MobileAds::initialize([] {});
    if (bShowBannerAtStart) RequestBanner();
    RequestInterstitial();
    zelnar::Advertisement::initialize(ZelnarAdId);
    // Fills the fallback's cache now, so that the first ShowTorv can find something to show.
    torv::Interstitial::cache();
}

// ---- requests ----------------------------------------------------------------------------

void AdsManager::RequestBanner() {
    if (!bHasBanner) return;
    // Each request makes a new view, so the old one is destroyed before its pointer is
    // overwritten.
    if (bannerView) bannerView->destroy();
    bannerView = nimbus::BannerView::create(showTestAds ? testBannerAdId : BannerAdId,
                                            nimbus::AdSize::banner(), BannerAdPosition);
    bannerView->onAdLoaded.subscribe([] { log::info("Banner HandleAdLoaded event received"); });
    bannerView->onAdFailedToLoad.subscribe([](const std::string& message) {
        log::info("Banner HandleFailedToReceiveAd event received with message: ", message);
    });
    bannerView->onAdOpening.subscribe([] { log::info("Banner HandleAdOpened event received"); });
    bannerView->onAdClosed.subscribe([] { log::info("Banner HandleAdClosed event received"); });
    bannerView->onAdLeavingApplication.subscribe(
        [] { log::info("Banner HandleAdLeavingApplication event received"); });
    bannerView->loadAd(nimbus::AdRequest::Builder().build());
}

void AdsManager::RequestInterstitial() {
    // The new request replaces the stored one; one still on screen finishes on its own.
    if (interstitial && interstitial->isShowing()) onScreen_ = interstitial;
    else if (interstitial) interstitial->destroy();
    interstitial = nimbus::InterstitialAd::create(showTestAds ? testInterstitialAdId : InterstitialAdId);
    // The callbacks hold a Ref and test it instead of using a bare this pointer, as an ad event
    // may arrive after the manager is gone.
    Ref<AdsManager> self(this);
    interstitial->onAdLoaded.subscribe([] { log::info("HandleAdLoaded event received"); });
    // A failed load is only logged. The retry comes with the next ShowInter, which finds nothing
    // loaded and requests again.
    interstitial->onAdFailedToLoad.subscribe([](const std::string& message) {
        log::info("HandleFailedToReceiveAd event received with message: ", message);
    });
    interstitial->onAdOpening.subscribe([self] {
        if (self) self->hideLoadPanel();
        log::info("HandleAdOpened event received");
    });
    interstitial->onAdClosed.subscribe([self] {
        if (self) {
            self->onScreen_ = nullptr;
            self->hideLoadPanel();
            // Closing one ad requests the next, giving it time to load before the next show.
            self->RequestInterstitial();
        }
        log::info("HandleAdClosed event received");
    });
    interstitial->onAdLeavingApplication.subscribe(
        [] { log::info("HandleAdLeavingApplication event received"); });
    // note: without this the loading panel would stay up for good when a loaded ad cannot
    // be shown (no opening or closed event follows).
    interstitial->onAdFailedToShow.subscribe([self](const std::string& message) {
        if (self) self->hideLoadPanel();
        log::info("HandleAdFailedToShow event received with message: ", message);
    });
    interstitial->loadAd(nimbus::AdRequest::Builder().build());
}

void AdsManager::hideLoadPanel() {
    if (Adloadpanel) Adloadpanel->setActive(false);
}

// ---- showing -----------------------------------------------------------------------------

void AdsManager::ShowInterWithLodPanel() {
    // Ads off: no panel and no wait.
    if (!adsOn()) return;
    // The wait needs a sequence, so this call returns before the ad is shown.
    startSequence("ShowInterWithLodPanel", interWithLoadPanel());
}

Sequence AdsManager::interWithLoadPanel() {
    if (Adloadpanel) Adloadpanel->setActive(true);
    // Real seconds: the panel must go even when the game's time stands still.
    co_await realSeconds(0.5);
    // From here the panel is taken down by the ad's opening, closed or failed-to-show event, or by
    // ShowInter itself when no ad is loaded.
    ShowInter();
}

void AdsManager::ShowInter() {
    if (!adsOn()) return;
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    // note: nothing of the primary network will open now, so nothing else would take the
    // loading panel down; the third network's card (if any) covers the screen instead.
    hideLoadPanel();
    // Starts over even when a request is still loading: that one is destroyed and a new one takes
    // its place.
    RequestInterstitial();
    ShowTorv();
}

void AdsManager::ShowTorv() {
    if (!adsOn()) return;
    // With an empty cache this call shows nothing and only asks for an ad that a later call can
    // show.
    if (torv::Interstitial::hasCached()) torv::Interstitial::show();
    else torv::Interstitial::cache();
}

void AdsManager::ShowZelnar() {
    if (!adsOn()) return;
    zelnar::Advertisement::show();
}

void AdsManager::ShowBanner() {
    if (!adsOn()) return;
    // Replaces a banner that is already up, and does nothing when bHasBanner is false.
    RequestBanner();
}

void AdsManager::CloseBanner() {
    if (!bannerView) return;
    bannerView->destroy();
    // Cleared so that neither a second call nor onDestroy destroys the same view again.
    bannerView = nullptr;
}

}  // namespace bb
