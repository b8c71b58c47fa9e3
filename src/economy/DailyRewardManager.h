#pragma once
// The daily reward calendar. Until the calendar is built, no reward is ever due, so the main
// menu hides its panel.
#include "scene/Component.h"

namespace bb {

class DailyRewardManager : public Component {
public:
    /// A reward can be claimed today.
    bool isRewardAvailable() const { return false; }
};

}  // namespace bb
