/*
 * Carries out the rewards of watched videos and flashes the panels that go with them. Free coins
 * are paid here, straight into the stored balance; double, triple and revive go by name to the
 * fight manager, and the free spin goes as a message to the wheel. The timed hiding of panels runs
 * in sequences, so the public methods return before their panels go away. Other code reaches the
 * component through _instance, which is set from onBegin to onDestroy.
 */
#include "menus/RewardAdPanels.h"

#include <string>

#include "economy/CurrencyManager.h"
#include "base/PrefKeys.h"
#include "fight/GameManager.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "scene/Scene.h"
#include "ui/Text.h"

namespace bb {

BB_COMPONENT(RewardAdPanels, "RewardAdPanels");

template <class T>
void RewardAdPanels::describe(TypeBuilder<T>& t) {
    t.op("FreeCoinsAdd", &RewardAdPanels::FreeCoinsAdd);
    t.op("DoubleReward", &RewardAdPanels::DoubleReward);
    // The registered names, here and for "isrewardgiven", differ from the method names; a binding
    // by name has to use this exact spelling.
    t.op("TrippleReward", &RewardAdPanels::tripleReward);
    t.op("FreeSpin", &RewardAdPanels::FreeSpin);
    t.op("revived", &RewardAdPanels::revived);
    t.op("SkippedAd", &RewardAdPanels::SkippedAd);
    t.op("NoAdAvailable", &RewardAdPanels::NoAdAvailable);
    t.op("isrewardgiven", &RewardAdPanels::rewardGiven);
}

void RewardAdPanels::reflect(Reflector& r) {
    r.field("Reward", Reward);
    r.field("Skipped", Skipped);
    r.field("Failed", Failed);
    r.field("Wheel", Wheel);
    r.field("RewardAmount", RewardAmount);
}

void RewardAdPanels::onBegin() { _instance = this; }

void RewardAdPanels::onDestroy() {
    // Clears the pointer only if it is still this component's, so a successor that has already
    // published itself stays reachable.
    if (_instance == this) _instance = nullptr;
}

void RewardAdPanels::show(const Ref<GameObject>& panel, bool on) {
    if (panel) panel->setActive(on);
}

// A missing manager and a call that reports false end the same way: the error is logged and
// nothing is kept for a retry.
void RewardAdPanels::callFightManager(const char* operation) {
    // By name: the fight manager's level-end operations start its own sequences.
    if (!GameManager::instance || !GameManager::instance->call(operation))
        log::error("No fight manager to run ", operation, ": the reward is lost");
}

// ---- payouts -----------------------------------------------------------------------------

void RewardAdPanels::FreeCoinsAdd() { startSequence(freeCoins()); }

Sequence RewardAdPanels::freeCoins() {
    show(Reward, true);
    const IntPref coins = PrefKeys::coins();
    // The sum is stored before the label and the event below, so both work from the new balance.
    coins.set(CurrencyManager::saturatingSum(coins.get(), RewardAmount));
    // The menu's coin balance label (the main menu's Pricetext).
    if (GameObject* label = Engine::get().scene().find("Pricetext"))
        if (auto* text = label->getComponent<ui::Text>()) text->text = "  " + std::to_string(coins.get());
    // Coin labels that follow the wallet hear of the new balance too.
    CurrencyManager::coinsChangedEvent(coins.name);
    co_await seconds(2);
    show(Reward, false);
}

void RewardAdPanels::DoubleReward() {
    callFightManager("Reward2x");
    // Runs even when the fight manager call failed, so a Reward panel that is open still closes.
    startSequence(hideRewardAfter(1));
}

void RewardAdPanels::tripleReward() {
    callFightManager("Reward3x");
    startSequence(hideRewardAfter(1));
}

void RewardAdPanels::FreeSpin() {
    // A result of 0 from sendMessage is treated as nobody having heard the message.
    if (!Wheel || Wheel->sendMessage("Spin", 0) == 0) log::error("No prize wheel to spin: the free spin is lost");
    startSequence(hideRewardAfter(1));
}

void RewardAdPanels::revived() {
    callFightManager("Revive");
    startSequence(waitOnly(1));
}

Sequence RewardAdPanels::hideRewardAfter(double wait) {
    co_await seconds(wait);
    show(Reward, false);
}

Sequence RewardAdPanels::waitOnly(double wait) { co_await seconds(wait); }

// ---- panels ------------------------------------------------------------------------------

void RewardAdPanels::SkippedAd() { startSequence(flash(Skipped, 2)); }

void RewardAdPanels::NoAdAvailable() { startSequence(flash(Failed, 2)); }

// Hides the panel at once and again after 2 seconds, which also closes one that a payout opened in
// between.
void RewardAdPanels::rewardGiven() {
    show(Reward, false);
    startSequence(hideRewardAfter(2));
}

// The panel is taken by value so that the sequence holds its own Ref across the wait.
Sequence RewardAdPanels::flash(Ref<GameObject> panel, double wait) {
    show(panel, true);
    co_await seconds(wait);
    show(panel, false);
}

}  // namespace bb
