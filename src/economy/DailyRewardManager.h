#pragma once
// The seven-day calendar of the main menu. Claiming day k makes day k + 1 claimable from 24 to
// 48 hours after the claim; after day 7 the cycle starts again at day 1, and a missed window
// resets the streak to day 1. The coins go to the shop balance "coins", shown by the reward
// chest.
//
// note: the time rule uses the absolute time since the stored claim, as the calendar always
// has: a claim time in the future (the device clock set back) keeps the reward locked until a
// full day after that time, so moving the clock back or forth grants nothing extra.
#include <cstdint>
#include <string>
#include <vector>

#include "economy/DailyReward.h"
#include "economy/RewardBox.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "ui/Text.h"

namespace bb {

class DailyRewardManager : public Component {
public:
    // What the last availability check found (the menu asks a const manager; the check
    // refreshes these as it goes).
    mutable int lastReward = -1;              ///< day index last claimed, as stored
    mutable std::int64_t lastRewardTime = 0;  ///< the last claim, 100 ns ticks of local time
    mutable int availableReward = -1;         ///< day index that can be claimed now or next

    Ref<ui::Text> TimeRemainingText;  ///< "HH H MM m SS s" until the next claim
    Ref<GameObject> reaminigTime;     ///< holds the countdown
    Ref<GameObject> ClaimBtn;
    std::vector<Ref<DailyReward>> _dailyRewards;  ///< by day index, at least 7
    /// The reward chest; the scene's chest when unset (it lives in a panel of its own).
    Ref<RewardBox> _Rewardbox;
    /// The coins of each day, content/rewards/<calendar>.json; "" keeps the tiles' own.
    std::string calendar = "Calendar";

    void onCreate() override;
    void onBegin() override;
    void onPhysicsTick() override;
    void reflect(Reflector& r) override;
    template <class T>
    static void describe(TypeBuilder<T>& t);

    /// True when a reward can be claimed now; sets availableReward and the countdown text. A
    /// streak that was missed is reset (stored) here.
    bool isRewardAvailable() const;
    /// Bound to the claim button: records the claim and pays the day's coins in one store
    /// write, then opens the chest to show them. Nothing happens when no reward is due.
    void Claim();
    /// Every tile's state for availableReward.
    void UpdateInfo();

    /// The countdown text for r seconds: "23 H 59 m 59 s ".
    static std::string countdownText(float r);

private:
    void toggleClaimButton();
    RewardBox* chest() const;
    mutable std::string badTimeLogged_;  ///< the unreadable stored time already reported
};

/// Reads content/rewards/<name>.json: {"days": [coins of day 1, day 2, …]}.
bool loadCalendar(std::string_view name, std::vector<int>& days, std::string* error);

}  // namespace bb
