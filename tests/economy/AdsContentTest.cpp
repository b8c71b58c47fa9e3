// The ads' templates load whole, with every reference in place, and work in a scene.
#include "AdTestScene.h"
#include "economy/AdsManager.h"
#include "menus/RewardAdPanels.h"
#include "menus/RewardedAdManager.h"
#include "data/SceneLoader.h"

using namespace bb;
using namespace bb::test;

namespace {

using AdsContent = AdTestScene;

// Instantiates both templates and checks their references before a frame runs, then lets the
// managers start and load. An unset reference or a logged error fails the test.
TEST_F(AdsContent, TheAdsTemplatesLoadWithTheirPanels) {
    GameObject* ads = instantiate(Prefab{"AdsManager"});
    GameObject* rewards = instantiate(Prefab{"RewardAdPanels"});
    ASSERT_TRUE(ads && rewards);
    // The streamed front() is evaluated only when the check fails, and then the list has at least
    // one entry.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    auto* manager = ads->getComponent<AdsManager>();
    ASSERT_TRUE(manager && manager->Adloadpanel);
    EXPECT_FALSE(manager->Adloadpanel->activeSelf());
    EXPECT_FALSE(manager->ZelnarAdId.empty());
    auto* panels = rewards->getComponent<RewardAdPanels>();
    ASSERT_TRUE(panels && panels->Reward && panels->Skipped && panels->Failed);
    ASSERT_NE(rewards->getComponent<RewardedAdManager>(), nullptr);

    loadTime();
    // The shared instances are checked only after frames have run, since the managers begin there.
    EXPECT_EQ(AdsManager::instance, manager);
    EXPECT_EQ(RewardAdPanels::_instance, panels);
    EXPECT_TRUE(manager->interstitial->isLoaded());
    EXPECT_TRUE(rewards->getComponent<RewardedAdManager>()->rewardedAd->isLoaded());
    EXPECT_TRUE(log.errors().empty());
}

}  // namespace
