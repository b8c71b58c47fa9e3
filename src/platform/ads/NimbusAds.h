#pragma once
// Stand-in for the primary ad network's SDK ("Nimbus Ads"): banner views, interstitials and
// rewarded videos, with the shape of a mobile ad SDK. Create an ad with a unit identifier,
// subscribe its events, load it with a default request, ask whether it is loaded, show it,
// destroy it. Requests are answered by the simulated service (AdNetworkService): fill,
// latency, failed shows and the player's early close come from the "ads.*" settings. Events
// are raised on the service's thread and handed to the main thread; the listeners always
// run on the main thread, during the frame's input phase. The ad itself shows as a card or a
// strip in the window (AdOverlay, AdBannerStrip).
//
// Ads are shared objects: create() returns the owner's handle; an ad stays alive while its
// events are delivered even when a listener drops the last handle.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdBannerStrip.h"
#include "ads/AdOverlay.h"
#include "scene/Event.h"
#include "scene/Reflect.h"

namespace bb::nimbus {

inline constexpr const char* kNetworkName = "Nimbus Ads";

/// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

inline std::span<const EnumEntry> enumEntries(AdPosition) {
    static constexpr std::array<EnumEntry, 7> e{{{"Top", 0}, {"Bottom", 1}, {"TopLeft", 2},
                                                 {"TopRight", 3}, {"BottomLeft", 4},
                                                 {"BottomRight", 5}, {"Center", 6}}};
    return e;
}

/// A banner's size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    /// The network's standard banner.
    static AdSize banner() { return {320, 50}; }
};

/// What a load asks for. The game uses the default request.
struct AdRequest {
    class Builder {
    public:
        AdRequest build() const { return {}; }
    };
};

/// What a rewarded video pays, as the network reports it.
struct Reward {
    std::string type = "reward";
    double amount = 1;
};

enum class AdFormat { Banner, Interstitial, Rewarded };

/// The network's published test unit of a format ("ads.primary.test*Unit" settings). Test
/// units may be used by any app; their ads say "Test ad".
std::string testUnit(AdFormat format);
bool isTestUnit(std::string_view unitId);

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

/// The SDK as a whole.
class MobileAds {
public:
    /// Starts the SDK; `completed` runs on the main thread once it has started. Loads do not
    /// wait for it.
    static void initialize(std::function<void()> completed = {});
    static bool isInitialized();
    static void setRequestConfiguration(RequestConfiguration configuration);
    static const RequestConfiguration& requestConfiguration();
    /// This device is listed as a test device: every ad it gets is a test ad.
    static bool isTestDevice();
    /// Forgets the start-up and the configuration (tests).
    static void reset();
};

namespace detail {
class FullScreenAd;
}

/// A banner: loading a filled request puts its strip on the screen.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> create(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();

    Event<> onAdLoaded;
    Event<const std::string& /*message*/> onAdFailedToLoad;
    /// The player clicked the banner: opening, leaving the application, then closed (back).
    Event<> onAdOpening;
    Event<> onAdClosed;
    Event<> onAdLeavingApplication;

    void loadAd(const AdRequest& request);
    /// Removes the strip; no event is raised after this.
    void destroy();

    const std::string& unitId() const { return unitId_; }
    AdPosition position() const { return position_; }
    AdSize size() const { return size_; }
    bool isShowing() const { return bool(strip_); }
    bool isDestroyed() const { return destroyed_; }

private:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    void clicked();

    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    Ref<AdBannerStrip> strip_;
    unsigned generation_ = 0;
    bool destroyed_ = false;
};

namespace detail {
/// What interstitials and rewarded videos share: one load, one show.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd();

    Event<> onAdLoaded;
    Event<const std::string& /*message*/> onAdFailedToLoad;
    Event<> onAdOpening;
    Event<const std::string& /*message*/> onAdFailedToShow;
    Event<> onAdClosed;

    void loadAd(const AdRequest& request);
    bool isLoaded() const { return state_ == State::Loaded; }
    /// Shows a loaded ad (nothing otherwise): opening, then closed when it ends.
    void show();
    /// Takes the card off the screen; no event is raised after this.
    void destroy();

    const std::string& unitId() const { return unitId_; }
    bool isShowing() const { return state_ == State::Showing; }
    bool isDestroyed() const { return state_ == State::Destroyed; }
    /// The card on screen while the ad shows.
    AdOverlay* overlay() const { return overlay_.get(); }

protected:
    FullScreenAd(std::string unitId, std::string kind, std::string endsText);
    /// The ad ran to its end (rewarded: the player earned the reward).
    virtual void watched() {}
    /// The card's body was clicked.
    virtual void clicked() {}

private:
    enum class State { Idle, Loading, Loaded, Showing, Destroyed };
    void opened(bool failed, AdCard card);
    void ended(bool watched);

    std::string unitId_;
    std::string kind_;
    std::string endsText_;
    State state_ = State::Idle;
    unsigned generation_ = 0;
    Ref<AdOverlay> overlay_;
};
}  // namespace detail

class InterstitialAd : public detail::FullScreenAd {
public:
    static std::shared_ptr<InterstitialAd> create(std::string unitId);

    /// The player clicked the ad's card.
    Event<> onAdLeavingApplication;

private:
    explicit InterstitialAd(std::string unitId);
    void clicked() override;
};

class RewardedAd : public detail::FullScreenAd {
public:
    static std::shared_ptr<RewardedAd> create(std::string unitId);

    /// The video ran to its end: the player earned the reward (before the closed event).
    Event<const Reward&> onUserEarnedReward;

private:
    explicit RewardedAd(std::string unitId);
    void watched() override;
};

}  // namespace bb::nimbus
