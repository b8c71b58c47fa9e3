#include "ads/ZelnarAds.h"

#include "ads/AdNetworkService.h"
#include "ads/AdOverlay.h"
#include "log/Log.h"

namespace bb::zelnar {

namespace {
using Rng = AdNetworkService::Rng;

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
    if (!s.initialized || s.ready || s.loading) return;
    if (!AdSettings::enabled()) return;
    s.loading = true;
    const unsigned generation = s.generation;
    const float fill = AdSettings::fill("zelnar");
    AdNetworkService::ask<bool>(
        AdSettings::latency(), [fill](Rng& rng) { return AdNetworkService::chance(rng, fill); },
        [generation](bool filled) {
            SdkState& st = sdk();
            if (st.generation != generation) return;
            st.loading = false;
            st.ready = filled;
        },
        false);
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
    AdCard card;
    card.network = kNetworkName;
    card.kind = "Video";
    card.duration = AdSettings::duration();
    card.closeAfter = AdSettings::closeAfter();
    card.endsText = "Video ends in ";
    const unsigned generation = s.generation;
    // The service starts the video on its side; the card appears when it answers.
    AdNetworkService::ask<bool>(
        0, [](Rng&) { return true; },
        [generation, card](bool served) {
            SdkState& st = sdk();
            if (!served || st.generation != generation) return;
            st.overlay = AdOverlay::open(card, [generation](bool) {
                SdkState& now = sdk();
                if (now.generation != generation) return;
                now.overlay = nullptr;
                loadVideo();
            });
        },
        false);
}

void Advertisement::reset() {
    SdkState& s = sdk();
    if (s.overlay) s.overlay->dismiss();
    const unsigned generation = s.generation + 1;
    s = SdkState{};
    s.generation = generation;
}

}  // namespace bb::zelnar
