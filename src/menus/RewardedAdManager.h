#pragma once
// Loads and shows the primary network's rewarded video and, when the network reports that
// the player earned the reward, pays it out by the reward number of the last request:
//
//   0 free coins      RewardAdPanels.FreeCoinsAdd()
//   1 double reward   RewardAdPanels.DoubleReward()   (GameManager.Reward2x)
//   2 triple reward   RewardAdPanels.tripleReward()  (GameManager.Reward3x)
//   4 revive          RewardAdPanels.revived()        (GameManager.Revive)
//   5 free spin       RewardAdPanels.FreeSpin()       (the wheel's Spin(0))
//   any other number, 3 included, pays nothing.
//
// note: closing a video requests nothing. The next video is loaded only when a later
// ShowRewardedAd finds nothing loaded, so the first press after each watched video starts a
// load and shows nothing; the press after the load has finished shows it.
#include <memory>
#include <string>

#include "scene/Component.h"
#include "ads/NimbusAds.h"

namespace bb {

class RewardedAdManager : public Component {
public:
    /// The rewarded video currently requested.
    std::shared_ptr<nimbus::RewardedAd> rewardedAd;
    /// The unit identifier (the scene sets the production unit).
    std::string rewardedAdId = nimbus::testUnit(nimbus::AdFormat::Rewarded);
    /// Reward number of the last request.
    int rewardNum = 0;
    /// The network's published test rewarded-video unit, used when the ads manager shows
    /// test ads.
    const std::string testRewardedAdId = nimbus::testUnit(nimbus::AdFormat::Rewarded);

    void onBegin() override;
    void onDestroy() override;
    void reflect(Reflector& r) override;
    template <class T>
    static void describe(TypeBuilder<T>& t);

    /// Bound to the rewarded buttons, each with its reward number.
    void ShowRewardedAd(int Num);

private:
    void RequestRewarded();
    void payout();
};

}  // namespace bb
