/*
 * Keeps at most one video loaded, in a single shared state. initialize() starts the first load,
 * show() uses up the ready video and passes loadVideo as the card's closing callback, and a show()
 * with nothing ready requests a load instead. After reset(), initialize() must run again before
 * anything loads.
 */
#include "ads/ZelnarAds.h"

#include "ads/StandInSdk.h"
#include "log/Log.h"

namespace bb::zelnar {

namespace {
struct SdkState {
    std::string gameId;
    bool initialized = false;
    bool ready = false;
    bool loading = false;
    unsigned generation = 0;  ///< a reset ends everything asked before it
    Ref<AdOverlay> overlay;
};
SdkState& sdk() {
    static SdkState s;
    return s;
}

void loadVideo() {
    SdkState& s = sdk();
    // initialize(), a refused show() and a closing card all end up here; this guard keeps them to
    // one request at a time.
    if (!s.initialized || s.ready || s.loading) return;
    if (!AdSettings::enabled()) return;
    s.loading = true;
    const unsigned generation = s.generation;
    standin::askFill("zelnar", [generation](bool filled) {
        SdkState& st = sdk();
        if (st.generation != generation) return;
        st.loading = false;
        // Nothing retries by itself after an unfilled request; the next show() finds no video and
        // asks again.
        st.ready = filled;
    });
}
}  // namespace

void Advertisement::initialize(const std::string& gameId) {
    SdkState& s = sdk();
    if (gameId.empty()) {
        log::error(kNetworkName, ": no game identifier; video ads stay off");
        return;
    }
    if (s.initialized) return;
    s.gameId = gameId;
    // Set before loadVideo(), which returns at once while this is false.
    s.initialized = true;
    loadVideo();
}

bool Advertisement::isInitialized() { return sdk().initialized; }
bool Advertisement::isReady() { return sdk().ready; }
bool Advertisement::isShowing() { return bool(sdk().overlay); }

void Advertisement::show(const std::string& placement) {
    SdkState& s = sdk();
    const std::string where = placement.empty() ? kDefaultPlacement : placement;
    if (!s.initialized || !AdSettings::enabled() || !s.ready || s.overlay) {
        log::info(kNetworkName, ": no video ready for placement ", where);
        loadVideo();
        return;
    }
    s.ready = false;
    AdCard card = AdCard::fromSettings(kNetworkName, "Video");
    card.endsText = "Video ends in ";
    // The service starts the video on its side; the card appears when it answers, and the
    // next video loads once it ends.
    standin::showCard(sdk, std::move(card), loadVideo);
}

void Advertisement::reset() { standin::reset(sdk()); }

}  // namespace bb::zelnar
