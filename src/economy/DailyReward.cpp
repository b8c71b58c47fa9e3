/*
 * Draws one tile of the reward calendar. The fixed texts are written once at begin; the outline,
 * lock and tick are set again on each update by comparing the tile's id with the day index that is
 * due.
 */
#include "economy/DailyReward.h"

#include "ui/Outline.h"

namespace bb {

BB_COMPONENT(DailyReward, "DailyReward");

namespace {
constexpr Color kPlainOutline{1, 1, 1, 1};
constexpr Color kAvailableOutline{1, 0.92f, 0.016f, 1};  // yellow
}  // namespace

void DailyReward::reflect(Reflector& r) {
    r.field("id", id);
    r.field("rewardCount", rewardCount);
    r.field("dayText", dayText);
    r.field("rewardText", rewardText);
    r.field("xlock", xlock);
    r.field("tickmark", tickmark);
}

void DailyReward::onBegin() {
    if (dayText) dayText->text = "DAY " + std::to_string(id + 1);
    if (rewardText) rewardText->text = "+" + std::to_string(rewardCount);
}

// With availableReward 2, tiles 0 and 1 show as claimed, 2 as available and 3 onwards as locked.
// The outline goes back to plain first, because only Available() changes it and a tile that was
// due yesterday must lose its highlight.
void DailyReward::UpdateInfo(int availableReward) {
    if (auto* outline = gameObject().getComponent<ui::Outline>()) {
        outline->effectColor = kPlainOutline;
        outline->effectDistance = {-2, -2};
    }
    if (id == availableReward)
        Available();
    else if (id < availableReward)
        Claimed();
    else
        Locked();
}

void DailyReward::Available() {
    if (auto* outline = gameObject().getComponent<ui::Outline>()) {
        outline->effectColor = kAvailableOutline;
        outline->effectDistance = {-3, -3};
    }
    if (xlock) xlock->setActive(false);
    if (tickmark) tickmark->setActive(false);
}

void DailyReward::Claimed() {
    if (xlock) xlock->setActive(false);
    if (tickmark) tickmark->setActive(true);
}

void DailyReward::Locked() {
    if (xlock) xlock->setActive(true);
    if (tickmark) tickmark->setActive(false);
}

}  // namespace bb
