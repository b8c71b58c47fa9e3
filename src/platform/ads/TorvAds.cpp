/*
 * Tracks for each location whether an interstitial is loading or cached, in one function-local
 * state that every method reaches through sdk(). cache() requests a fill and the answer sets the
 * flags; show() spends the cached flag and puts the card up. A location must be cached again after
 * each show.
 */
#include "ads/TorvAds.h"

#include <map>

#include "ads/StandInSdk.h"
#include "log/Log.h"

namespace bb::torv {

namespace {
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
    standin::askFill("torv", [generation, location](bool filled) {
        SdkState& st = sdk();
        if (st.generation != generation) return;
        Location& loc = st.locations[location];
        loc.loading = false;
        // An unfilled request leaves both flags false, so the next cache() for this location asks
        // again.
        loc.cached = filled;
        if (!filled) log::info(kNetworkName, ": no interstitial for ", location);
    });
}

bool Interstitial::hasCached(const std::string& location) {
    auto it = sdk().locations.find(location);
    return it != sdk().locations.end() && it->second.cached;
}

bool Interstitial::isShowing() { return bool(sdk().overlay); }

void Interstitial::show(const std::string& location) {
    SdkState& s = sdk();
    if (!hasCached(location) || !AdSettings::enabled() || s.overlay) return;
    // Spent before the card appears, so cache() can already load the next interstitial while this
    // one is up.
    s.locations[location].cached = false;
    standin::showCard(sdk, AdCard::fromSettings(kNetworkName, "Interstitial"));
}

void Interstitial::reset() { standin::reset(sdk()); }

}  // namespace bb::torv
