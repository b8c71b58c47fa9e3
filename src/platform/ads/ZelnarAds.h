#pragma once
// Stand-in for the second ad network's SDK ("Zelnar"), a video network: initialise it with
// the game's identifier, then show a video of a placement. Once initialised it keeps a video
// of the default placement ready (loaded by the simulated service with the "ads.*" fill and
// latency, "ads.zelnar.fill" for this network alone) and loads the next after each show.
// The game observes no result. Events of the service reach the main thread like the primary
// network's (AdNetworkService).
#include <string>

namespace bb::zelnar {

inline constexpr const char* kNetworkName = "Zelnar";
inline constexpr const char* kDefaultPlacement = "video";

class Advertisement {
public:
    /// Starts the SDK with the game's identifier; an empty identifier starts nothing (logged).
    static void initialize(const std::string& gameId);
    static bool isInitialized();
    /// A video of the default placement is loaded.
    static bool isReady();
    /// Shows a video of the placement (the default one when empty) when one is ready; the
    /// card says "Video". Otherwise nothing happens.
    static void show(const std::string& placement = {});
    /// A video is on screen.
    static bool isShowing();
    /// Forgets the start-up and any video (tests).
    static void reset();
};

}  // namespace bb::zelnar
