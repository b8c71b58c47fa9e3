// The reward chest: its count-up steps, the payout into "coins" or "Xp" in one write before
// the count, the OK button.
#include "RewardsFixture.h"
#include "economy/RewardBox.h"

using namespace bb;
using namespace bb::test;

namespace {

// The chest is built inactive, with its labels, button and cards wired to its fields, and open()
// sets the reward type and amount before activating it. A test therefore fills the store first,
// then calls build(), sets any flag, calls open() and steps the engine before it reads the texts
// and the store. The series of numbers shown is checked apart from the scene, by handing a loaded
// step table to RewardBox::countUp.
struct RewardBoxTest : RewardsFixture {
    RewardBox* chest = nullptr;
    ui::Text* count = nullptr;
    ui::Text* total = nullptr;
    GameObject *ok = nullptr, *coinsCard = nullptr, *xpCard = nullptr;

    void build() {
        GameObject* root = object("Chest", nullptr, false);
        chest = root->addComponent<RewardBox>();
        count = label("Count", root);
        total = label("Total", root);
        ok = object("OK", root);
        coinsCard = object("CoinsCard", root);
        xpCard = object("XpCard", root);
        chest->cardsFoundText = count;
        chest->TotalCashText = total;
        chest->OkBtn = ok;
        chest->CoinsCard = coinsCard;
        chest->XpCard = xpCard;
        attach(root);
    }
    // Activation comes last because the chest pays and begins counting within the next frame; a
    // type or amount set after that would come too late.
    void open(RewardBox::RewardType type, int amount) {
        chest->mRewardType = type;
        chest->Cashtogive = amount;
        chest->gameObject().setActive(true);
    }
};

/// The step sizes of a count-up, as (step, times) runs.
std::vector<std::pair<int, int>> stepRuns(const std::vector<int>& shown) {
    std::vector<std::pair<int, int>> runs;
    // Starts at the second number, since a step needs the one before it. 0, 20, 30, 40 gives (20,
    // 1) and (10, 2); a lone 0 gives no runs, as the case for amount 0 expects.
    for (std::size_t i = 1; i < shown.size(); ++i) {
        const int step = shown[i] - shown[i - 1];
        if (!runs.empty() && runs.back().first == step)
            ++runs.back().second;
        else
            runs.push_back({step, 1});
    }
    return runs;
}

TEST_F(RewardBoxTest, CountsUpInStepsThatShrinkNearTheEnd) {
    std::vector<CountStep> table;
    std::string error;
    ASSERT_TRUE(loadCountSteps("ChestSteps", table, &error)) << error;
    // The step depends on what is still missing, not on what is shown. For 101 the first step is
    // 20, leaving 81, and tens then run to 100, where a single 1 is left. For 100 the tens stop at
    // 90, with 10 left, and ones finish.
    struct Case {
        int amount;
        std::vector<std::pair<int, int>> runs;
    } cases[] = {
        {0, {}},
        {10, {{1, 10}}},
        {100, {{10, 9}, {1, 10}}},
        {101, {{20, 1}, {10, 8}, {1, 1}}},
        {7000, {{1000, 2}, {500, 6}, {100, 10}, {50, 10}, {20, 20}, {10, 9}, {1, 10}}},
    };
    for (const Case& c : cases) {
        const std::vector<int> shown = RewardBox::countUp(c.amount, table);
        EXPECT_EQ(shown.front(), 0) << c.amount;
        EXPECT_EQ(shown.back(), c.amount) << "the last number shown is the amount";
        EXPECT_EQ(stepRuns(shown), c.runs) << c.amount;
    }
}

TEST_F(RewardBoxTest, PaysCoinsOnceBeforeCountingAndShowsTheBalance) {
    for (int amount : {0, 100}) {
        SCOPED_TRACE(amount);
        Prefs::deleteAll();
        Prefs::setInt("coins", 50);
        walletEvents.clear();
        build();
        open(RewardBox::RewardType::coins, amount);
        engine.runFrames(1);
        EXPECT_EQ(Prefs::getInt("coins"), 50 + amount) << "paid as soon as the chest reads it";
        EXPECT_EQ(total->text, "50") << "the balance before";
        EXPECT_FALSE(ok->activeSelf());
        EXPECT_TRUE(coinsCard->activeSelf());
        EXPECT_FALSE(xpCard->activeSelf());
        engine.runFor(4);
        EXPECT_EQ(count->text, std::to_string(amount));
        EXPECT_EQ(total->text, std::to_string(50 + amount));
        EXPECT_EQ(Prefs::getInt("coins"), 50 + amount) << "once";
        EXPECT_TRUE(ok->activeSelf());
        EXPECT_EQ(walletEvents, std::vector<std::string>{"coins"});
        chest->OK();
        EXPECT_TRUE(chest->Rewarded);
        EXPECT_FALSE(chest->gameObject().activeSelf());
        // The second pass builds a new chest in the same engine, and build() then replaces the
        // pointers into the old one.
        engine.scene().clearAll();
    }
}

TEST_F(RewardBoxTest, AnAmountPaidAlreadyIsOnlyShown) {
    addWallet(700);
    build();
    chest->alreadyPaid = true;
    open(RewardBox::RewardType::coins, 200);
    engine.runFor(4);
    EXPECT_EQ(Prefs::getInt("coins"), 700);
    EXPECT_EQ(count->text, "200");
    EXPECT_FALSE(chest->alreadyPaid) << "the next opening pays again";
}

TEST_F(RewardBoxTest, XpGoesToItsOwnTotal) {
    Prefs::setInt("Xp", 30);
    // The two totals start from different values, so 120 added to the wrong one would show as 125
    // coins.
    Prefs::setInt("coins", 5);
    build();
    open(RewardBox::RewardType::xp, 120);
    engine.runFor(4);
    EXPECT_EQ(Prefs::getInt("Xp"), 150);
    EXPECT_EQ(Prefs::getInt("coins"), 5);
    EXPECT_TRUE(xpCard->activeSelf());
    EXPECT_EQ(count->text, "120");
    EXPECT_TRUE(ok->activeSelf());
}

}  // namespace
