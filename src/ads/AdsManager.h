#pragma once
// The game's door to the ad networks. Without an ads manager in the game (ads off, tests)
// `instance` is null and the calls do nothing.
#include "platform/Component.h"

namespace bb {

class AdsManager : public Component {
public:
    static inline AdsManager* instance = nullptr;

    /// Shows an interstitial, falling back to another network when none is loaded.
    virtual void ShowInter() {}
    /// Shows the second network's video ad.
    virtual void ShowZelnar() {}
};

}  // namespace bb
