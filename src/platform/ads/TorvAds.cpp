#include "ads/TorvAds.h"

#include <map>

#include "ads/AdNetworkService.h"
#include "ads/AdOverlay.h"
#include "log/Log.h"

namespace bb::torv {

namespace {
using Rng = AdNetworkService::Rng;

struct Location {
    bool cached = false;
    bool loading = false;
};
struct SdkState {
    std::map<std::string, Location> locations;
    unsigned generation = 0;
    Ref<AdOverlay> overlay;
};
SdkState& sdk() {
    static SdkState s;
    return s;
}
}  // namespace

void Interstitial::cache(const std::string& location) {
    SdkState& s = sdk();
    Location& l = s.locations[location];
    if (l.cached || l.loading) return;
    if (!AdSettings::enabled()) return;
    if (AdSettings::text("torv", "appId").empty()) {
        log::error(kNetworkName, ": no app id in the settings (ads.torv.appId); nothing cached");
        return;
    }
    l.loading = true;
    const unsigned generation = s.generation;
    const float fill = AdSettings::fill("torv");
    AdNetworkService::ask<bool>(
        AdSettings::latency(), [fill](Rng& rng) { return AdNetworkService::chance(rng, fill); },
        [generation, location](bool filled) {
            SdkState& st = sdk();
            if (st.generation != generation) return;
            Location& loc = st.locations[location];
            loc.loading = false;
            loc.cached = filled;
            if (!filled) log::info(kNetworkName, ": no interstitial for ", location);
        },
        false);
}

bool Interstitial::hasCached(const std::string& location) {
    auto it = sdk().locations.find(location);
    return it != sdk().locations.end() && it->second.cached;
}

bool Interstitial::isShowing() { return bool(sdk().overlay); }

void Interstitial::show(const std::string& location) {
    SdkState& s = sdk();
    if (!hasCached(location) || !AdSettings::enabled() || s.overlay) return;
    s.locations[location].cached = false;
    AdCard card;
    card.network = kNetworkName;
    card.kind = "Interstitial";
    card.duration = AdSettings::duration();
    card.closeAfter = AdSettings::closeAfter();
    const unsigned generation = s.generation;
    AdNetworkService::ask<bool>(
        0, [](Rng&) { return true; },
        [generation, card](bool served) {
            SdkState& st = sdk();
            if (!served || st.generation != generation) return;
            st.overlay = AdOverlay::open(card, [generation](bool) {
                if (sdk().generation == generation) sdk().overlay = nullptr;
            });
        },
        false);
}

void Interstitial::reset() {
    SdkState& s = sdk();
    if (s.overlay) s.overlay->dismiss();
    const unsigned generation = s.generation + 1;
    s = SdkState{};
    s.generation = generation;
}

}  // namespace bb::torv
