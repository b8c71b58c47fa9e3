#pragma once
// What the two smaller stand-in SDKs (Torv's interstitials, Zelnar's videos) do alike. Each
// keeps its state in one struct, reached through a function, with a `generation` that a reset
// moves on (an answer asked for before the reset finds another generation and is dropped) and
// the `overlay` of its card on screen.
#include <functional>
#include <string_view>
#include <utility>

#include "ads/AdNetworkService.h"
#include "ads/AdOverlay.h"

namespace bb::standin {

/// A load of the network ("torv", "zelnar"): the service fills it with the network's chance
/// once the latency has passed; `filled` hears the outcome on the main thread (false without
/// a running service).
inline void askFill(std::string_view network, std::function<void(bool)> filled) {
    const float fill = AdSettings::fill(network);
    AdNetworkService::ask<bool>(
        AdSettings::latency(),
        [fill](AdNetworkService::Rng& rng) { return AdNetworkService::chance(rng, fill); },
        std::move(filled), false);
}

/// Puts the card up once the service has served it, unless the SDK was reset in between; when
/// the card ends the SDK forgets it, then `closed` runs (not after a reset either).
template <class State>
void showCard(State& (*sdk)(), AdCard card, void (*closed)() = nullptr) {
    const unsigned generation = sdk().generation;
    AdNetworkService::ask<bool>(
        0, [](AdNetworkService::Rng&) { return true; },
        [sdk, generation, card, closed](bool served) {
            State& st = sdk();
            if (!served || st.generation != generation) return;
            st.overlay = AdOverlay::open(card, [sdk, generation, closed](bool) {
                State& now = sdk();
                if (now.generation != generation) return;
                now.overlay = nullptr;
                if (closed) closed();
            });
        },
        false);
}

/// Forgets everything the SDK knew and closes its card; answers still on their way are dropped.
template <class State>
void reset(State& s) {
    if (s.overlay) s.overlay->dismiss();
    const unsigned generation = s.generation + 1;
    s = State{};
    s.generation = generation;
}

}  // namespace bb::standin
