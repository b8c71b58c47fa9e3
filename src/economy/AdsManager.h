#pragma once
// The one long-lived component through which the game shows banners and interstitials. The
// primary network is tried first; when it has no interstitial loaded, the third network
// stands in. The return to the main menu shows the second network's video instead. Every
// such moment tries to show an ad: there is no cap and no timer.
//
// The manager keeps its scene object across scene loads; a later copy destroys itself.
// With ads switched off ("ads.enabled", --no-ads) it requests nothing and shows nothing,
// and never puts up its loading panel.
#include "base/Carried.h"
#include <memory>
#include <string>

#include "scene/Component.h"
#include "scene/GameObject.h"
#include "ads/NimbusAds.h"
#include "scene/Sequence.h"

namespace bb {

class AdsManager : public Component {
public:
    /// The one live manager; null when there is none (ads off, tests).
    static inline SceneInstance<AdsManager> instance{"AdsManager.instance"};

    /// The current interstitial request.
    std::shared_ptr<nimbus::InterstitialAd> interstitial;
    /// Loading panel shown just before an interstitial.
    Ref<GameObject> Adloadpanel;
    std::string BannerAdId = nimbus::testUnit(nimbus::AdFormat::Banner);
    std::string InterstitialAdId = nimbus::testUnit(nimbus::AdFormat::Interstitial);
    /// The current banner.
    std::shared_ptr<nimbus::BannerView> bannerView;
    nimbus::AdPosition BannerAdPosition = nimbus::AdPosition::Bottom;
    /// Banners are used at all.
    bool bHasBanner = true;
    /// Request a banner when the manager starts.
    bool bShowBannerAtStart = true;
    /// The second network's game identifier.
    std::string ZelnarAdId;
    /// Use the test units and register this device as a test device.
    bool showTestAds = false;
    const std::string testBannerAdId = nimbus::testUnit(nimbus::AdFormat::Banner);
    const std::string testInterstitialAdId = nimbus::testUnit(nimbus::AdFormat::Interstitial);

    void onCreate() override;
    void onBegin() override;
    void onDestroy() override;
    void reflect(Reflector& r) override;
    template <class T>
    static void describe(TypeBuilder<T>& t);

    /// Puts up the loading panel, waits half a second, then ShowInter().
    void ShowInterWithLodPanel();
    /// Shows the primary interstitial when loaded; otherwise requests a new one and falls
    /// back to the third network.
    void ShowInter();
    /// Shows the third network's cached interstitial, or asks it to cache one.
    void ShowTorv();
    /// Shows the second network's default video.
    void ShowZelnar();
    /// Requests a banner, as at start.
    void ShowBanner();
    /// Destroys the banner view, if one was created.
    void CloseBanner();

private:
    Sequence interWithLoadPanel();
    void RequestBanner();
    void RequestInterstitial();
    void hideLoadPanel();
    static bool adsOn();

    /// A replaced interstitial that is still on screen, kept until it closes.
    std::shared_ptr<nimbus::InterstitialAd> onScreen_;
    bool duplicate_ = false;
};

}  // namespace bb
