#pragma once
// A small world for the rewards: an engine on the virtual clock whose local time a test sets,
// an empty preference store, the log captured, and a wallet on the shops' balance "coins".
#include <gtest/gtest.h>

#include <string>

#include "device/Clock.h"
#include "economy/CurrencyManager.h"
#include "log/Log.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Random.h"
#include "scene/Time.h"
#include "store/Prefs.h"
#include "ui/Text.h"

namespace bb::test {

struct RewardsFixture : ::testing::Test {
    Engine engine;
    log::Capture log;
    CurrencyManager* wallet = nullptr;
    std::vector<std::string> walletEvents;
    Event<const std::string&>::Id walletSub = 0;

    void SetUp() override {
        log::setEcho(false);
        Prefs::deleteAll();
        Random::seed(5);
        at("2027/01/01 10:00:00");
        walletSub = CurrencyManager::coinsChangedEvent.subscribe(
            [this](const std::string& key) { walletEvents.push_back(key); });
    }
    void TearDown() override { CurrencyManager::coinsChangedEvent.unsubscribe(walletSub); }

    static std::int64_t ticks(const char* localTime) {
        auto t = parseLocalTime(localTime);
        EXPECT_TRUE(t) << localTime;
        return t.value_or(0);
    }
    /// Sets the device's local date and time.
    void at(const char* localTime) { engine.virtualClock()->setLocalTicks(ticks(localTime)); }
    void later(double hours) {
        engine.virtualClock()->setLocalTicks(Time::localTicks() +
                                             std::int64_t(hours * 3600 * kTicksPerSecond));
    }

    void addWallet(int coins, const std::string& key = "coins") {
        GameObject* o = engine.scene().buildObject("Wallet");
        wallet = o->addComponent<CurrencyManager>();
        wallet->_coinsPref = key;
        engine.scene().attach(o);
        Prefs::setInt(key, coins);
    }
    /// An object not yet live (inactive when asked) under `parent`; attach() its root.
    GameObject* object(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject* o = engine.scene().buildObject(name, parent);
        o->setActive(active);
        return o;
    }
    void attach(GameObject* root) { engine.scene().attach(root); }
    ui::Text* label(const std::string& name, GameObject* parent = nullptr) {
        return object(name, parent)->addComponent<ui::Text>();
    }
};

}  // namespace bb::test
