/*
 * Keeps one rewarded video on hand and turns the network's earned-reward callback into a payout.
 * onBegin requests the first video, and ShowRewardedAd either shows the loaded one or requests
 * another. rewardNum joins the two ends: the button press writes it, and payout() reads it when
 * the callback comes, to choose the method of RewardAdPanels.
 */
#include "menus/RewardedAdManager.h"

#include "economy/AdsManager.h"
#include "menus/RewardAdPanels.h"
#include "economy/SpinWheel.h"
#include "log/Log.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"

namespace bb {

BB_COMPONENT(RewardedAdManager, "RewardedAdManager");

template <class T>
void RewardedAdManager::describe(TypeBuilder<T>& t) {
    t.op("ShowRewardedAd", &RewardedAdManager::ShowRewardedAd);
}

void RewardedAdManager::reflect(Reflector& r) {
    r.field("rewardedAdId", rewardedAdId);
    r.field("rewardNum", rewardNum);
}

void RewardedAdManager::onBegin() { RequestRewarded(); }

void RewardedAdManager::onDestroy() {
    // The network's object is told to destroy itself before this pointer to it is dropped.
    if (rewardedAd) rewardedAd->destroy();
    rewardedAd = nullptr;
}

void RewardedAdManager::RequestRewarded() {
    // Without an ads manager this is false and rewardedAdId is used.
    const bool test = AdsManager::instance && AdsManager::instance->showTestAds;
    if (rewardedAd) rewardedAd->destroy();
    rewardedAd = nimbus::RewardedAd::create(test ? testRewardedAdId : rewardedAdId);
    rewardedAd->loadAd(nimbus::AdRequest::Builder().build());

    // The reward callback can come long after this call, so it holds a Ref and tests it before
    // paying out, where a bare this could be stale.
    Ref<RewardedAdManager> self(this);
    rewardedAd->onAdLoaded.subscribe([] { log::info("HandleRewardedAdLoaded"); });
    rewardedAd->onAdFailedToLoad.subscribe(
        [](const std::string&) { log::info("HandleRewardedAdFailedToLoad"); });
    rewardedAd->onAdFailedToShow.subscribe([](const std::string&) {
        log::info("No Ad");
        if (RewardAdPanels::_instance) RewardAdPanels::_instance->NoAdAvailable();
        log::info("HandleRewardedAdFailedToShow");
    });
    rewardedAd->onUserEarnedReward.subscribe([self](const nimbus::Reward&) {
        if (self) self->payout();
        log::info("HandleUserEarnedReward");
    });
}

void RewardedAdManager::ShowRewardedAd(int Num) {
    // Recorded before the video is shown because payout() has no other source for the number. It
    // is overwritten even when no video is loaded.
    rewardNum = Num;
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        log::info("AdLoaded");
        return;
    }
    // Drops the current request, even one still loading, and starts a new one.
    RequestRewarded();
    log::info("NotLoaded");
}

void RewardedAdManager::payout() {
    RewardAdPanels* panels = RewardAdPanels::_instance;
    if (!panels) {
        log::error("No reward panels in the scene: reward ", rewardNum, " is lost");
        return;
    }
    log::info("Rewarded video pays reward ", rewardNum);
    switch (rewardNum) {
        case 0: panels->FreeCoinsAdd(); break;
        case 1: panels->DoubleReward(); break;
        case 2: panels->tripleReward(); break;
        case 4: panels->revived(); break;
        case 5:
            // The wheel lives in a menu panel of its own file: the scene's wheel when unset.
            if (!panels->Wheel)
                if (SpinWheel* wheel = gameObject().scene().findObjectOfType<SpinWheel>(true))
                    panels->Wheel = &wheel->gameObject();
            panels->FreeSpin();
            break;
        default: break;  // 3 and any other number pay nothing
    }
}

}  // namespace bb
