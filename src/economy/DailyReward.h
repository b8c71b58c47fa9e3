#pragma once
// One day tile of the daily reward calendar: "DAY n", "+coins", an outline that marks the day
// that can be claimed, a lock on days to come and a tick on days claimed.
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "ui/Text.h"

namespace bb {

class DailyReward : public Component {
public:
    int id = 0;           ///< 0-based day index; the tile shows day id + 1
    int rewardCount = 1;  ///< coins paid for this day (the calendar file sets it)
    Ref<ui::Text> dayText;
    Ref<ui::Text> rewardText;
    Ref<GameObject> xlock;     ///< the locked mark
    Ref<GameObject> tickmark;  ///< the claimed mark

    void onBegin() override;
    void reflect(Reflector& r) override;

    /// The tile's state for the day index that can be claimed now or next.
    void UpdateInfo(int availableReward);
    void Available();
    void Claimed();
    void Locked();
};

}  // namespace bb
