// The prize wheel: the draw by weight, where the wheel stops, the payout to the wallet or to
// the prize's key, a paid spin the wallet cannot pay, wheels that cannot spin, and the space
// key.
#include <cmath>
#include <map>

#include "RewardsFixture.h"
#include "economy/SpinWheel.h"
#include "input/Input.h"

using namespace bb;
using namespace bb::test;

namespace {

// The defaults make a prize that adds to the key "Coins" with weight 100. In a wheel of one prize
// any positive weight makes the draw certain, so the payout tests can leave it alone.
WheelPrize prize(const char* name, int value, int priority = 100, const char* key = "Coins",
                bool add = true) {
    WheelPrize p;
    p._name = name;
    p.value = value;
    p.priority = priority;
    p.prefsValue = key;
    p.addValue = add;
    return p;
}

// The pointers refer to objects in the engine's scene and are set by build(), which a test may
// call again; they then point at the newest wheel and its panels.
struct SpinWheelTest : RewardsFixture {
    SpinWheel* wheel = nullptr;
    GameObject* resultPanel = nullptr;
    ui::Text* resultText = nullptr;
    GameObject* warning = nullptr;

    /// A wheel with these prizes and one straight easing curve.
    void build(std::vector<WheelPrize> prizes, bool curves = true) {
        // Prizes, curves and panels are all set before attach() and the first frame, because the
        // wheel works out its draw list and angle per prize from them by the time build() returns.
        // The result panel and the warning start hidden, so a test can tell that the wheel showed
        // them.
        GameObject* root = object("Wheel");
        wheel = root->addComponent<SpinWheel>();
        wheel->prize = std::move(prizes);
        if (curves) wheel->animationCurves.push_back(AnimationCurve{{{0, 0}, {1, 1}}});
        resultPanel = object("Result", root, false);
        wheel->rewardPanel = resultPanel;
        resultText = label("Prize", resultPanel);
        wheel->rewardPaneltext = resultText;
        warning = object("NotEnoughCoins", root, false);
        wheel->notEnoughCoins = warning;
        attach(root);
        engine.runFrames(1);
    }
    /// Long enough for the longest spin (8 turns × 1.5 s).
    void spinToTheEnd() { engine.runFor(12.5); }
};

TEST_F(SpinWheelTest, DrawsByWeight) {
    build({prize("A", 1, 100), prize("B", 2, 300), prize("Never", 3, 0)});
    // The list's length is the sum of the priorities, 100 + 300 + 0, so a prize's priority is its
    // weight in the draw.
    EXPECT_EQ(wheel->_probabilityList.size(), 400u);
    std::map<int, int> drawn;
    addWallet(0);
    for (int i = 0; i < 2000; ++i) {
        // The draw happens inside Spin(), so itemNumber can be read at once without running a
        // frame.
        wheel->Spin(0);
        ++drawn[wheel->itemNumber];
        // The spin is cut off by hand because Spin() is ignored while the wheel is spinning;
        // otherwise the first draw would be counted 2000 times. No prize is paid on the way.
        wheel->stopSequence("spin");
        wheel->spinning = false;
    }
    EXPECT_EQ(drawn[2], 0) << "priority 0 never wins";
    // About 500 draws of A and 1500 of B are expected. The tolerance accepts a ratio from 2.65 to
    // 3.35, which means between 460 and 547 draws of A.
    EXPECT_NEAR(double(drawn[1]) / drawn[0], 3.0, 0.35);
}

TEST_F(SpinWheelTest, StopsOnTheDrawnPrizeAfterWholeTurns) {
    std::vector<WheelPrize> eight;
    // All weights are 0 except that of index 3, so the draw is certain while the number of turns
    // stays random. The value equals the index, which makes the result text show which prize was
    // paid.
    for (int i = 0; i < 8; ++i) eight.push_back(prize("P", i, 0));
    eight[3].priority = 100;
    addWallet(0);
    build(eight);
    EXPECT_EQ(wheel->anglePerItem, 45.0f);
    wheel->Spin(0);
    EXPECT_GE(wheel->randomTime, 3);
    EXPECT_LE(wheel->randomTime, 8);
    EXPECT_TRUE(wheel->spinning);
    // The spin's length follows from the drawn number of turns: 3 turns last 4.5 s, so this stops
    // at 4.3 s, still turning, and the next 0.5 s goes past the end.
    engine.runFor(wheel->randomTime * 1.5 - 0.2);
    EXPECT_TRUE(wheel->spinning) << "the spin lasts 1.5 s a turn";
    EXPECT_FALSE(resultPanel->activeSelf());
    engine.runFor(0.5);
    EXPECT_FALSE(wheel->spinning);
    // Index 3 × 45 degrees; the whole turns do not show in the angle.
    EXPECT_NEAR(wheel->wheelAngle(), 135.0f, 0.01f);
    EXPECT_TRUE(resultPanel->activeSelf());
    EXPECT_EQ(resultText->text, "3 P");

    // The next spin starts where this one stopped.
    wheel->prize[3].priority = 0;
    wheel->prize[6].priority = 100;
    // The priorities were changed after the draw list was built, so onBegin() must run again
    // before the spin for prize 6 to be drawn.
    wheel->onBegin();
    wheel->Spin(0);
    spinToTheEnd();
    // The target is absolute, 6 × 45. Were it added to the old stop at 135, the wheel would end at
    // 45.
    EXPECT_NEAR(wheel->wheelAngle(), 270.0f, 0.01f);
}

TEST_F(SpinWheelTest, WholeDegreesPerPrize) {
    // 360 / 7 is 51.43 and is cut to 51; an empty wheel gets 0 instead of a division by zero.
    for (auto [count, angle] : {std::pair{7, 51.0f}, {8, 45.0f}, {1, 360.0f}, {0, 0.0f}}) {
        build(std::vector<WheelPrize>(std::size_t(count), prize("P", 1)));
        EXPECT_EQ(wheel->anglePerItem, angle) << count << " prizes";
    }
}

TEST_F(SpinWheelTest, PaysIntoTheWalletOrThePrizesKey) {
    // Every wallet starts with 1000. In the first row the prize names "Coins" while the wallet is
    // kept under "coins": the 250 goes to the wallet and no "Coins" key appears. A prize with any
    // other key leaves the wallet at 1000 and changes that key, 40 + 100 = 140 when added, 3 to 1
    // when replaced.
    struct Case {
        const char* what;
        const char* walletKey;  // nullptr: no wallet in the scene
        WheelPrize prize;
        int before;       // the prize key's value before (-1: absent)
        int wallet, key;  // after: the wallet's balance, the prize key's value (-1: absent)
    } cases[] = {
        {"the default key is the one wallet", "coins", prize("Coins", 250), -1, 1250, -1},
        {"the wallet's own key", "coins", prize("Coins", 250, 100, "coins"), 1000, 1250, 1250},
        {"a wallet kept under the default key", "Coins", prize("Coins", 250), 1000, 1250, 1250},
        {"another key, added", "coins", prize("XP", 100, 100, "Xp"), 40, 1000, 140},
        {"another key, replaced", "coins", prize("Free Spin", 1, 100, "hasFreeSpin", false), 3,
         1000, 1},
        {"no wallet: the key itself", nullptr, prize("Coins", 250), -1, -1, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored values, scene and wallet pointer are all reset, so that the row without a wallet
        // cannot pay into the one left by the row before.
        Prefs::deleteAll();
        engine.scene().clearAll();
        CurrencyManager::instance = nullptr;
        if (c.walletKey) addWallet(1000, c.walletKey);
        // Where the prize's key is also the wallet's key this writes the balance a second time, so
        // such rows must give 1000 as the value before.
        if (c.before >= 0) Prefs::setInt(c.prize.prefsValue, c.before);
        build({c.prize});
        log.clear();
        wheel->Spin(0);
        spinToTheEnd();
        if (c.walletKey) {
            EXPECT_EQ(Prefs::getInt(c.walletKey), c.wallet);
        }
        // Here -1 stands for a key that must not exist, not for a stored number.
        if (c.key < 0) {
            EXPECT_FALSE(Prefs::hasKey(c.prize.prefsValue));
        } else {
            EXPECT_EQ(Prefs::getInt(c.prize.prefsValue), c.key);
        }
        EXPECT_TRUE(log.contains("Prize "));
    }
}

TEST_F(SpinWheelTest, APaidSpinTheWalletCannotPayDoesNotSpin) {
    // A paid spin costs 100, so this wallet is one coin short.
    addWallet(99);
    build({prize("Coins", 500)});
    wheel->Spin(1);
    EXPECT_FALSE(wheel->spinning);
    EXPECT_TRUE(log.contains("'dont have enough coins"));
    EXPECT_FALSE(log.contains("Number: "));
    EXPECT_TRUE(warning->activeSelf()) << "the player is told";
    // The time of a whole spin passes: the warning has hidden itself again, and no late prize or
    // result panel turns up.
    spinToTheEnd();
    EXPECT_EQ(Prefs::getInt("coins"), 99) << "no prize either";
    EXPECT_FALSE(warning->activeSelf());
    EXPECT_FALSE(resultPanel->activeSelf());

    // Exactly the price is enough. The value is written straight to the store, and the wallet sees
    // it on the next spin.
    Prefs::setInt("coins", 100);
    wheel->Spin(1);
    EXPECT_TRUE(wheel->spinning);
    EXPECT_EQ(Prefs::getInt("coins"), 0);
    wheel->Spin(1);  // ignored while spinning: nothing more is taken
    spinToTheEnd();
    EXPECT_EQ(Prefs::getInt("coins"), 500);
}

TEST_F(SpinWheelTest, AWheelWithNothingToDrawOrNoCurvesDoesNotSpin) {
    struct Case {
        const char* what;
        std::vector<WheelPrize> prizes;
        bool curves;
        const char* says;
    } cases[] = {
        {"no prizes", {}, true, "no prize can be drawn"},
        {"every priority 0", {prize("A", 1, 0), prize("B", 2, 0)}, true, "no prize can be drawn"},
        {"no curves", {prize("A", 1)}, false, "no easing curves"},
    };
    // The wallet is added once, outside the loop, so a charge made by any row would also show in
    // the rows after it.
    addWallet(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        build(c.prizes, c.curves);
        // The spin is a paid one, so a wheel that took the coins before finding that it cannot
        // turn would leave 900.
        wheel->Spin(1);
        EXPECT_FALSE(wheel->spinning);
        EXPECT_TRUE(log.contains(c.says));
        EXPECT_EQ(Prefs::getInt("coins"), 1000) << "a spin that cannot turn costs nothing";
    }
}

TEST_F(SpinWheelTest, AClosedWheelStopsOnThePrizeAndPaysAtOnce) {
    // Only index 2 has a weight, so the wheel must stop at 2 × 90 = 180 degrees and pay 300.
    std::vector<WheelPrize> four(4, prize("Coins", 0, 0));
    four[2] = prize("Coins", 300);
    addWallet(1000);
    build(four);
    GameObject* panel = &wheel->gameObject();

    wheel->Spin(1);
    // The shortest spin is 3 turns, 4.5 s, so after 1 s the wheel is certainly still turning.
    engine.runFor(1);
    panel->setActive(false);  // closed mid-spin
    // No frame runs after the panel is closed: the spin has to be settled inside setActive(false).
    EXPECT_FALSE(wheel->spinning);
    EXPECT_EQ(Prefs::getInt("coins"), 1000 - 100 + 300);
    EXPECT_NEAR(wheel->wheelAngle(), 180.0f, 0.01f);

    // A free spin from a video while the panel is closed.
    wheel->Spin(0);
    EXPECT_FALSE(wheel->spinning);
    // 1200 from the first spin plus 300, with nothing charged and no frame run.
    EXPECT_EQ(Prefs::getInt("coins"), 1500);

    panel->setActive(true);
    wheel->Spin(1);
    EXPECT_TRUE(wheel->spinning) << "the wheel turns again";
    spinToTheEnd();
    // 1500 - 100 + 300: the spins settled while closed are not paid again when the panel opens.
    EXPECT_EQ(Prefs::getInt("coins"), 1700);
}

TEST_F(SpinWheelTest, TheSpaceKeyGivesNoSpin) {
    addWallet(1000);
    build({prize("Coins", 500)});
    // The key is held for three frames and then released for three, so neither the press nor the
    // release may start a spin. The wallet could pay, so a lack of coins is not what prevents it.
    Input::setKey("Space", true);
    engine.runFrames(3);
    Input::setKey("Space", false);
    engine.runFrames(3);
    EXPECT_FALSE(wheel->spinning);
    EXPECT_FALSE(log.contains("Number: "));
}

}  // namespace
