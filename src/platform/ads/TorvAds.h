#pragma once
// Stand-in for the third ad network's SDK ("Torv"), an interstitial network: cache an
// interstitial at a location, ask whether one is cached, show it. Its own start-up and
// credentials are its settings ("ads.torv.appId"), not the game's; fill and latency are the
// "ads.*" settings ("ads.torv.fill" for this network alone). The service's answers reach the
// main thread like the primary network's (AdNetworkService).
#include <string>

namespace bb::torv {

inline constexpr const char* kNetworkName = "Torv";
inline constexpr const char* kDefaultLocation = "Default";

class Interstitial {
public:
    /// Starts loading an interstitial for the location, unless one is cached or loading.
    static void cache(const std::string& location = kDefaultLocation);
    static bool hasCached(const std::string& location = kDefaultLocation);
    /// Shows the cached interstitial of the location (it is used up); nothing without one.
    static void show(const std::string& location = kDefaultLocation);
    /// An interstitial is on screen.
    static bool isShowing();
    /// Forgets every cached interstitial and closes the one showing (tests).
    static void reset();
};

}  // namespace bb::torv
