// The wallet: one balance in the preference store, never below zero, one live instance.
#include <gtest/gtest.h>

#include "economy/CurrencyManager.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "store/Prefs.h"
#include "data/SceneLoader.h"

using namespace bb;

namespace {
struct WalletTest : ::testing::Test {
    Engine engine;
    CurrencyManager* wallet = nullptr;
    std::vector<std::string> events;
    Event<const std::string&>::Id sub = 0;
    void SetUp() override {
        Prefs::deleteAll();
        GameObject* o = engine.scene().buildObject("Wallet");
        wallet = o->addComponent<CurrencyManager>();
        wallet->_coinsPref = "coins";
        engine.scene().attach(o);
        sub = CurrencyManager::coinsChangedEvent.subscribe(
            [this](const std::string& key) { events.push_back(key); });
    }
    void TearDown() override { CurrencyManager::coinsChangedEvent.unsubscribe(sub); }
};
}  // namespace

TEST_F(WalletTest, AddsSubtractsAndNeverGoesNegative) {
    EXPECT_EQ(Prefs::getInt("FirstTimeUpdate"), 1);
    wallet->AddCoins(150);
    EXPECT_EQ(wallet->GetCoins(), 150);
    EXPECT_EQ(Prefs::getInt("coins"), 150);
    log::Capture capture;
    wallet->SubtractCoins(151);
    EXPECT_EQ(wallet->GetCoins(), 150);
    EXPECT_TRUE(capture.contains("'dont have enough coins"));
    EXPECT_EQ(events.size(), 1u);
    wallet->SubtractCoins(150);
    EXPECT_EQ(wallet->GetCoins(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"coins", "coins"}));
}

TEST_F(WalletTest, ASecondWalletDestroysItselfAndTheFirstStays) {
    GameObject* other = engine.scene().buildObject("Wallet2");
    other->addComponent<CurrencyManager>();
    Ref<GameObject> otherRef(other);
    engine.scene().attach(other);
    engine.runFrames(1);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(CurrencyManager::instance, wallet);
    EXPECT_TRUE(wallet->gameObject().persistent());
}

// The first-run seeding gives DefaultCoins to a new player only: a store that already holds a
// balance keeps it, with or without the flag.
TEST(WalletSeeding, OnlyAStoreWithoutABalanceGetsTheDefault) {
    struct Case {
        const char* what;
        bool hasBalance;
        bool hasFlag;
        int expected;
    };
    for (const Case c : {Case{"new player", false, false, 500}, Case{"coins but no flag", true, false, 1234},
                         Case{"coins and flag", true, true, 1234}, Case{"flag only", false, true, 500}}) {
        SCOPED_TRACE(c.what);
        Prefs::deleteAll();
        CurrencyManager::instance = nullptr;
        if (c.hasBalance) Prefs::setInt("coins", 1234);
        if (c.hasFlag) Prefs::setInt("FirstTimeUpdate", 1);
        Engine engine;
        std::vector<std::string> errors;
        ASSERT_TRUE(SceneLoader::loadJson(engine.scene(), nlohmann::json::parse(R"({"version": 1, "objects": [
            {"name": "Wallet", "components": [{"type": "CurrencyManager", "_coinsPref": "coins", "DefaultCoins": 500}]}]})"),
                                          "wallet", &errors));
        EXPECT_EQ(CurrencyManager::instance->GetCoins(), c.expected);
        EXPECT_EQ(Prefs::getInt("FirstTimeUpdate"), 1);
    }
    Prefs::deleteAll();
}

// Near the 32-bit limit a prize fills the balance up to it; nothing wraps to a negative
// balance, in either direction.
TEST_F(WalletTest, CoinSumsSaturateAtTheLimitInsteadOfWrapping) {
    constexpr int kMax = INT32_MAX;
    struct Case {
        int balance;
        bool add;
        int amount;
        int expected;
    };
    const Case cases[] = {
        {kMax - 100, true, 150, kMax},
        {kMax, true, kMax, kMax},
        {kMax - 1, true, 1, kMax},
        {10, false, -kMax, kMax},         // taking back a negative amount adds
        {0, false, INT32_MIN, kMax},      // whose negation does not fit in 32 bits
        {10, false, 11, 10},              // refused: would go below 0
        {100, true, -30, 70},
    };
    for (const Case& c : cases) {
        Prefs::setInt("coins", c.balance);
        if (c.add) wallet->AddCoins(c.amount);
        else wallet->SubtractCoins(c.amount);
        EXPECT_EQ(wallet->GetCoins(), c.expected) << c.balance << (c.add ? " + " : " - ") << c.amount;
    }
}
