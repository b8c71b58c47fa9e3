#pragma once
// Pays out the rewarded videos and shows the small reward, skipped and failed panels for a
// moment. Every wait is in seconds of game time. The double, triple and revive payouts start
// the fight manager's own sequences and do not wait for them.
#include "base/Carried.h"
#include "scene/Component.h"
#include "scene/GameObject.h"
#include "scene/Sequence.h"

namespace bb {

class RewardAdPanels : public Component {
public:
    /// The live panels component (published in onBegin).
    static inline SceneInstance<RewardAdPanels> _instance{"RewardAdPanels._instance"};

    Ref<GameObject> Reward;
    Ref<GameObject> Skipped;
    Ref<GameObject> Failed;
    /// The prize wheel (its SpinWheel hears "Spin" with 0: a free spin).
    Ref<GameObject> Wheel;
    /// Coins paid by the free-coins reward.
    int RewardAmount = 500;

    void onBegin() override;
    void onDestroy() override;
    void reflect(Reflector& r) override;
    template <class T>
    static void describe(TypeBuilder<T>& t);

    void FreeCoinsAdd();
    void DoubleReward();
    void tripleReward();
    void FreeSpin();
    void revived();
    void SkippedAd();
    void NoAdAvailable();
    void rewardGiven();

private:
    Sequence freeCoins();
    Sequence hideRewardAfter(double wait);
    Sequence waitOnly(double wait);
    Sequence flash(Ref<GameObject> panel, double wait);
    void callFightManager(const char* operation);
    static void show(const Ref<GameObject>& panel, bool on);
};

}  // namespace bb
