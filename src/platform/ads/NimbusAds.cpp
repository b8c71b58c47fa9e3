/*
 * Plays the part of an ad network's SDK: start-up, banners, interstitials and rewarded videos. A
 * request reads its settings, goes to the ad service through ask(), and comes back as an answer on
 * the main thread, where the ad changes state and raises its events. What the player does on an ad
 * takes the same round trip through tellService(). Pending answers hold a weak pointer and, for
 * ads, the generation they were made in, so one that belongs to a destroyed or reloaded ad is
 * dropped. Loading must succeed before show() does anything.
 */
#include "ads/NimbusAds.h"

#include <algorithm>

#include "ads/AdNetworkService.h"
#include "device/Device.h"
#include "log/Log.h"

namespace bb::nimbus {

namespace {
using Rng = AdNetworkService::Rng;

constexpr const char* kNoFill = "No fill";
constexpr const char* kAdsOff = "Ads are switched off";
constexpr const char* kNoService = "The ad service is not running";

struct SdkState {
    bool initialized = false;
    // Raised by initialize() and reset(), so an older start still on its way can tell that it is
    // out of date.
    unsigned startGeneration = 0;
    RequestConfiguration configuration;
};
SdkState& sdk() {
    static SdkState s;
    return s;
}

/// The outcome of a load, as the service decides it.
struct LoadAnswer {
    bool filled = false;
    std::string message;
};

/// Asks the service to answer a load of this network after the latency.
void askLoad(std::function<void(LoadAnswer)> answer) {
    // Being switched off is still answered through the service, without latency, so the caller
    // gets its failure later and never from inside its own loadAd().
    if (!AdSettings::enabled()) {
        AdNetworkService::ask<LoadAnswer>(0, [](Rng&) { return LoadAnswer{false, kAdsOff}; },
                                          std::move(answer), LoadAnswer{false, kAdsOff});
        return;
    }
    // Read here on the main thread and captured as a plain value, since the job runs on the
    // service thread.
    const float fill = AdSettings::fill("primary");
    AdNetworkService::ask<LoadAnswer>(
        AdSettings::latency(),
        [fill](Rng& rng) {
            const bool filled = AdNetworkService::chance(rng, fill);
            return LoadAnswer{filled, filled ? "" : kNoFill};
        },
        std::move(answer), LoadAnswer{false, kNoService});
}

/// Something the player did on an ad reaches the network, whose events come back.
void tellService(std::function<void(bool)> answer) {
    // The bool carries no information and callers ignore it. It is also true without a service, so
    // the events still come back then.
    AdNetworkService::ask<bool>(0, [](Rng&) { return true; }, std::move(answer), true);
}

// Fractions of the screen with y up, used as both anchor and pivot: top right is (1, 1), which
// keeps the strip's own corner in that corner.
glm::vec2 anchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return {0.5f, 1};
        case AdPosition::Bottom: return {0.5f, 0};
        case AdPosition::TopLeft: return {0, 1};
        case AdPosition::TopRight: return {1, 1};
        case AdPosition::BottomLeft: return {0, 0};
        case AdPosition::BottomRight: return {1, 0};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    return {0.5f, 0};
}

bool testAd(const std::string& unitId) { return isTestUnit(unitId) || MobileAds::isTestDevice(); }
}  // namespace

// ---- the SDK -----------------------------------------------------------------------------

std::string testUnit(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            // The setting "ads.primary.testBannerUnit" replaces the built-in identifier, and
            // likewise for the other formats.
            return AdSettings::text("primary", "testBannerUnit", "nimbus-test-0000000000/banner");
        case AdFormat::Interstitial:
            return AdSettings::text("primary", "testInterstitialUnit",
                                    "nimbus-test-0000000000/interstitial");
        case AdFormat::Rewarded:
            return AdSettings::text("primary", "testRewardedUnit", "nimbus-test-0000000000/rewarded");
    }
    return {};
}

bool isTestUnit(std::string_view unitId) {
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded})
        if (unitId == testUnit(f)) return true;
    return false;
}

void MobileAds::initialize(std::function<void()> completed) {
    // Two calls in a row get generations 1 and 2. When the first answer arrives it finds 2 and
    // returns, so just the second call's completed runs.
    const unsigned generation = ++sdk().startGeneration;
    AdNetworkService::ask<bool>(
        0, [](Rng&) { return true; },
        [generation, completed](bool) {
            if (sdk().startGeneration != generation) return;
            sdk().initialized = true;
            if (completed) completed();
        },
        true);
}

bool MobileAds::isInitialized() { return sdk().initialized; }

void MobileAds::setRequestConfiguration(RequestConfiguration configuration) {
    sdk().configuration = std::move(configuration);
}

const RequestConfiguration& MobileAds::requestConfiguration() { return sdk().configuration; }

bool MobileAds::isTestDevice() {
    const auto& ids = sdk().configuration.testDeviceIds;
    // The device identifier is not asked for while the list is empty.
    return !ids.empty() && std::find(ids.begin(), ids.end(), device::uniqueIdentifier()) != ids.end();
}

void MobileAds::reset() {
    // Without this, a start still pending would set initialized again after the reset.
    ++sdk().startGeneration;
    sdk().initialized = false;
    sdk().configuration = {};
}

// ---- banner ------------------------------------------------------------------------------

std::shared_ptr<BannerView> BannerView::create(std::string unitId, AdSize size, AdPosition position) {
    // The view must live in a shared_ptr, because loadAd() and clicked() call weak_from_this().
    return std::shared_ptr<BannerView>(new BannerView(std::move(unitId), size, position));
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
    if (strip_) strip_->remove();
}

void BannerView::loadAd(const AdRequest&) {
    if (destroyed_) return;
    // A newer load makes the answer of an earlier one stale, so two quick calls raise one result.
    const unsigned generation = ++generation_;
    std::weak_ptr<BannerView> weak = weak_from_this();
    askLoad([weak, generation](LoadAnswer a) {
        // The locked pointer also keeps the banner alive while its handlers run, even if one drops
        // the owner's last reference.
        auto banner = weak.lock();
        if (!banner || banner->destroyed_ || banner->generation_ != generation) return;
        if (!a.filled) {
            banner->onAdFailedToLoad(a.message);
            return;
        }
        // The old strip stays up until a new ad is filled, so a failed refresh leaves it in place.
        // A 320 by 50 banner becomes 480 by 75 canvas units.
        if (banner->strip_) banner->strip_->remove();
        // Canvas units are 1.5 times the banner's density-independent pixels.
        const glm::vec2 size(banner->size_.width * 1.5f, banner->size_.height * 1.5f);
        banner->strip_ = AdBannerStrip::open(kNetworkName, testAd(banner->unitId_),
                                             anchorOf(banner->position_), size,
                                             [weak] {
                                                 if (auto b = weak.lock()) b->clicked();
                                             });
        banner->onAdLoaded();
    });
}

void BannerView::clicked() {
    std::weak_ptr<BannerView> weak = weak_from_this();
    // Read without raising it: a click does not cancel a pending load, but a load made before the
    // click's answer drops these events.
    const unsigned generation = generation_;
    tellService([weak, generation](bool) {
        auto banner = weak.lock();
        if (!banner || banner->destroyed_ || banner->generation_ != generation) return;
        banner->onAdOpening();
        // A handler may call destroy(), so this is tested again before each further event.
        if (banner->destroyed_) return;
        banner->onAdLeavingApplication();
        if (banner->destroyed_) return;
        banner->onAdClosed();
    });
}

void BannerView::destroy() {
    // Set first and never cleared: later loads are refused, and answers still on their way are
    // ignored.
    destroyed_ = true;
    if (strip_) strip_->remove();
    strip_ = nullptr;
    onAdLoaded.clear();
    onAdFailedToLoad.clear();
    onAdOpening.clear();
    onAdClosed.clear();
    onAdLeavingApplication.clear();
}

// ---- interstitials and rewarded videos ---------------------------------------------------

namespace detail {

FullScreenAd::FullScreenAd(std::string unitId, std::string kind, std::string endsText)
    : unitId_(std::move(unitId)), kind_(std::move(kind)), endsText_(std::move(endsText)) {}

FullScreenAd::~FullScreenAd() {
    // dismiss() and not an early close, because the latter would report an end for an ad that is
    // going away.
    if (overlay_) overlay_->dismiss();
}

void FullScreenAd::loadAd(const AdRequest&) {
    // A running ad cannot be replaced. From Loaded a new load is allowed, and it gives up the ad
    // already held, since the state goes back to Loading.
    if (state_ == State::Destroyed || state_ == State::Showing) return;
    state_ = State::Loading;
    const unsigned generation = ++generation_;
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    askLoad([weak, generation](LoadAnswer a) {
        auto ad = weak.lock();
        // Both tests matter: the generation rules out an older load, the state a load that has
        // since been settled.
        if (!ad || ad->generation_ != generation || ad->state_ != State::Loading) return;
        if (a.filled) {
            ad->state_ = State::Loaded;
            ad->onAdLoaded();
        } else {
            ad->state_ = State::Idle;
            ad->onAdFailedToLoad(a.message);
        }
    });
}

void FullScreenAd::show() {
    if (state_ != State::Loaded) {
        log::info(kNetworkName, ": show called with no ad loaded (", unitId_, ")");
        return;
    }
    // Leaving Loaded at once means a second show() before the answer is turned away above.
    state_ = State::Showing;
    const unsigned generation = ++generation_;
    // Duration and simulated close are read at show time, so settings changed since the load still
    // count.
    AdCard card = AdCard::fromSettings(kNetworkName, kind_);
    card.test = testAd(unitId_);
    card.endsText = endsText_;
    // With ads off the chance is 1, so an ad loaded earlier fails to show. The fallback of true
    // gives the same failure when no service runs.
    const float failure = AdSettings::enabled() ? AdSettings::showFailure() : 1.0f;
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    AdNetworkService::ask<bool>(
        0, [failure](Rng& rng) { return AdNetworkService::chance(rng, failure); },
        [weak, generation, card](bool failed) {
            auto ad = weak.lock();
            if (!ad || ad->generation_ != generation || ad->state_ != State::Showing) return;
            ad->opened(failed, card);
        },
        true);
}

void FullScreenAd::opened(bool failed, AdCard card) {
    if (!failed) {
        std::weak_ptr<FullScreenAd> weak = weak_from_this();
        const unsigned generation = generation_;
        // The overlay's callbacks hold weak pointers and the show's generation, so the overlay
        // does not keep the ad alive.
        overlay_ = AdOverlay::open(
            card,
            [weak, generation](bool watched) {
                // The network hears of the end on its own thread; its events come back.
                tellService([weak, generation, watched](bool) {
                    // Tested after the round trip, because the ad may have been destroyed between
                    // the overlay's end and this answer.
                    auto ad = weak.lock();
                    if (!ad || ad->generation_ != generation || ad->state_ != State::Showing) return;
                    ad->ended(watched);
                });
            },
            [weak, generation] {
                tellService([weak, generation](bool) {
                    auto ad = weak.lock();
                    if (ad && ad->generation_ == generation && ad->state_ == State::Showing) ad->clicked();
                });
            });
        // With no scene to open in, the overlay is null and the show takes the same failure path
        // as one the service refused.
        failed = !overlay_;
    }
    if (failed) {
        // Back to Idle before the event, so a handler can load the next ad straight away. The ad
        // that failed is used up.
        state_ = State::Idle;
        onAdFailedToShow("The ad could not be shown");
        return;
    }
    onAdOpening();
}

void FullScreenAd::ended(bool watched) {
    // The overlay has already ended itself by now, so it is let go without dismiss().
    overlay_ = nullptr;
    state_ = State::Idle;
    // The reward comes before the close event. Its handler may call destroy(), hence the test
    // below; if it starts a new load instead, the close event is still raised.
    if (watched) this->watched();
    if (state_ == State::Destroyed) return;
    onAdClosed();
}

void FullScreenAd::destroy() {
    state_ = State::Destroyed;
    // Answers to loads, shows and clicks made before this point no longer match and are dropped.
    ++generation_;
    if (overlay_) overlay_->dismiss();
    overlay_ = nullptr;
    onAdLoaded.clear();
    onAdFailedToLoad.clear();
    onAdOpening.clear();
    onAdFailedToShow.clear();
    onAdClosed.clear();
}

}  // namespace detail

std::shared_ptr<InterstitialAd> InterstitialAd::create(std::string unitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(unitId)));
}

InterstitialAd::InterstitialAd(std::string unitId)
    : FullScreenAd(std::move(unitId), "Interstitial", "Ad ends in ") {}

// A click on the card counts as leaving the application; the ad stays open and still ends in its
// own way.
void InterstitialAd::clicked() { onAdLeavingApplication(); }

std::shared_ptr<RewardedAd> RewardedAd::create(std::string unitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(unitId)));
}

RewardedAd::RewardedAd(std::string unitId)
    : FullScreenAd(std::move(unitId), "Rewarded video", "Reward in ") {}

// Reached from ended() when the countdown ran out; closing early skips it, so no reward is given.
void RewardedAd::watched() { onUserEarnedReward(Reward{}); }

}  // namespace bb::nimbus
