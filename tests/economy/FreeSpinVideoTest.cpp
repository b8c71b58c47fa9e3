// The menu's rewarded free spin reaches the prize wheel of the menu's wheel panel, which the
// reward panels are not given in data.
#include "AdTestScene.h"
#include "ads/RewardAdPanels.h"
#include "ads/RewardedAdManager.h"
#include "economy/SpinWheel.h"

using namespace bb;
using namespace bb::test;

TEST_F(AdTestScene, TheFreeSpinVideoSpinsTheScenesWheel) {
    GameObject* wheelObject = engine.scene().createObject("Wheel");
    wheelObject->setActive(false);  // its panel is closed while the video plays
    auto* wheel = wheelObject->addComponent<SpinWheel>();
    RG_Reward coins;
    coins._name = "Coins";
    coins.value = 50;
    wheel->prize = {coins};
    wheel->animationCurves.push_back(AnimationCurve{{{0, 0}, {1, 1}}});
    wheelObject->setActive(true);
    engine.scene().createObject("RewardPanels")->addComponent<RewardAdPanels>();
    auto* rewarded = engine.scene().createObject("Rewarded")->addComponent<RewardedAdManager>();
    loadTime();
    rewarded->ShowRewardedAd(5);
    run(0.1);
    watchTime();
    EXPECT_TRUE(log.contains("HandleUserEarnedReward"));
    EXPECT_TRUE(log.contains("Number: 0")) << "the wheel was spun for free";
    EXPECT_FALSE(log.contains("No prize wheel to spin"));
}
