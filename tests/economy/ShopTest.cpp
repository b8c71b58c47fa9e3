// The fighter and weapon pages as a player uses them: the preview scene's panels, driven by
// their buttons, with the shipped upgrade tables (Kenta's damage steps cost 150, 300, 600 and
// 1200; the bat's damage steps 100, 250 and 500).
#include <gtest/gtest.h>

#include "TestDir.h"
#include "base/Picks.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <tuple>

#include "animation/Animator.h"
#include "data/Resources.h"
#include "data/SceneLoader.h"
#include "data/Settings.h"
#include "autoplay/AutoplayShopper.h"
#include "economy/CurrencyManager.h"
#include "economy/PlayerStatus.h"
#include "economy/PlayerUpgradeSystem.h"
#include "base/PrefKeys.h"
#include "economy/ShopPurchase.h"
#include "economy/WeaponSelection.h"
#include "economy/FighterSelection.h"
#include "log/Log.h"
#include "scene/Engine.h"
#include "store/Prefs.h"
#include "ui/Button.h"
#include "ui/Slider.h"
#include "ui/Text.h"

using namespace bb;

namespace {

struct ShopScene : testing::Test {
    std::unique_ptr<Engine> engine;
    std::vector<std::string> errors;

    void SetUp() override {
        Prefs::deleteAll();
        openMenu();
    }
    void TearDown() override {
        engine.reset();
        Prefs::deleteAll();
    }
    // The menu afresh, as on each arrival from a fight: the statics stay, the scene is new.
    void openMenu() {
        engine.reset();
        engine = std::make_unique<Engine>();
        errors.clear();
        ASSERT_TRUE(SceneLoader::loadFile(engine->scene(), Resources::root() + "/scenes/ShopPreview.json", &errors))
            << (errors.empty() ? "" : errors.front());
        engine->runFrames(2);
    }
    GameObject* object(const std::string& path) const { return engine->scene().find(path, true); }
    bool shown(const std::string& path) const {
        GameObject* o = object(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) const {
        auto* t = object(path) ? object(path)->getComponent<ui::Text>() : nullptr;
        return t ? t->text : "<no label>";
    }
    void press(const std::string& path) {
        GameObject* o = object(path);
        ASSERT_TRUE(o) << path;
        auto* b = o->getComponent<ui::Button>();
        ASSERT_TRUE(b) << path;
        ASSERT_TRUE(b->isInteractable()) << path << " cannot be pressed";
        b->click();
        engine->runFrames(1);
    }
    void setCoins(int coins) { CurrencyManager::instance->AddCoins(coins - CurrencyManager::instance->GetCoins()); }
    int coins() const { return Prefs::getInt("coins"); }

    static constexpr const char* kFighters = "Menu/FighterShopPanel";
    static constexpr const char* kWeapons = "Menu/WeaponShopPanel";
    std::string fighter(const std::string& part) const { return std::string(kFighters) + "/" + part; }
    std::string weapon(const std::string& part) const { return std::string(kWeapons) + "/" + part; }
    void openWeaponPage() {
        object(kFighters)->setActive(false);
        object(kWeapons)->setActive(true);
        engine->runFrames(1);
    }
};

}  // namespace

TEST_F(ShopScene, AFirstStartOwnsTheFirstFighterAndWeapon) {
    EXPECT_EQ(PrefKeys::Player(0).get(), 1);
    EXPECT_EQ(text(fighter("Plate/Price")), "Owned");
    EXPECT_EQ(text(fighter("Plate/Name")), "KENTA");
    EXPECT_TRUE(shown(fighter("Select")));
    EXPECT_FALSE(shown(fighter("Buy")));
    EXPECT_NE(text(fighter("Balance/Amount")).find("500"), std::string::npos);
    EXPECT_FALSE(object(fighter("Previous"))->getComponent<ui::Button>()->interactable);
    openWeaponPage();
    EXPECT_EQ(PrefKeys::Weapon(0).get(), 1);
}

// Buying with exactly the price succeeds and leaves 0; one coin short buys nothing and shows the
// warning for a second. Both for a fighter (Boris, 900) and a weapon (the pipe, 700).
TEST_F(ShopScene, ABuyTakesExactlyThePriceAndOneCoinShortIsRefused) {
    struct Case {
        bool weaponPage;
        int coins;
        bool bought;
    };
    for (const Case c : {Case{false, 900, true}, Case{false, 899, false}, Case{true, 700, true}, Case{true, 699, false}}) {
        SCOPED_TRACE(std::string(c.weaponPage ? "weapon " : "fighter ") + std::to_string(c.coins));
        Prefs::deleteAll();
        Picks::fighter = 0;
        Picks::weapon = Picks::lastOwnedWeapon = 0;
        openMenu();
        if (c.weaponPage) openWeaponPage();
        const auto page = [&](const std::string& part) { return c.weaponPage ? weapon(part) : fighter(part); };
        setCoins(c.coins);
        press(page("Next"));
        EXPECT_EQ(text(page("Plate/Price")), c.weaponPage ? " 700" : " 900");
        int walletChanges = 0;
        const auto sub = CurrencyManager::coinsChangedEvent.subscribe([&](const std::string&) { ++walletChanges; });
        press(page("Buy"));
        CurrencyManager::coinsChangedEvent.unsubscribe(sub);
        EXPECT_EQ(walletChanges, c.bought ? 1 : 0) << "the price is taken through the wallet";
        const int owned = c.weaponPage ? PrefKeys::Weapon(1).get() : PrefKeys::Player(1).get();
        EXPECT_EQ(owned, c.bought ? 1 : 0);
        EXPECT_EQ(coins(), c.bought ? 0 : c.coins);
        EXPECT_EQ(shown(page("Warning")), !c.bought);
        if (c.bought) {
            EXPECT_EQ(text(page("Balance/Amount")), "0 ") << "the number and one space right after a purchase";
            EXPECT_EQ(text(page("Plate/Price")), c.weaponPage ? " 700" : " 900") << "kept until the next page change";
            EXPECT_FALSE(shown(page("Buy")));
            EXPECT_TRUE(shown(page("Stats/Damage/Plus"))) << "a fighter or weapon bought now can be upgraded";
            press(page("Previous"));
            press(page("Next"));
            EXPECT_EQ(text(page("Plate/Price")), "Owned");
        } else {
            engine->runFor(1.1);
            EXPECT_FALSE(shown(page("Warning")));
        }
    }
}

// The combo buttons play the shown fighter's punch chain and kick chain on the stand, and the
// stand goes with the page.
TEST_F(ShopScene, TheComboButtonsPlayTheShownFightersChains) {
    press(fighter("Next"));
    Animator* boris = object("FighterStand/Turntable/Boris/Model")->getComponent<Animator>();
    ASSERT_TRUE(boris);
    for (const auto& [button, first, second] : {std::tuple{"Combo1", "ShowPunches1", "ShowPunches2"},
                                                std::tuple{"Combo2", "ShowKicks1", "ShowKicks2"}}) {
        press(fighter(button));
        engine->runFrames(2);
        EXPECT_EQ(boris->currentStateName(), first) << button;
        engine->runFor(0.7);
        EXPECT_EQ(boris->currentStateName(), second) << button << ": the chain goes on by itself";
        engine->runFor(3);
        EXPECT_EQ(boris->currentStateName(), "Idle") << button;
    }
    EXPECT_EQ(object("FighterStand/Turntable/Kenta/Model")->getComponent<Animator>()->currentStateName(), "Idle");
    EXPECT_TRUE(shown("FighterStand"));
    object(kFighters)->setActive(false);
    EXPECT_FALSE(shown("FighterStand"));
}

// Fighter counts hold the steps bought: each purchase sells the step after them, whenever the
// page was opened; the button hides after the last step and stays hidden in a new menu.
TEST_F(ShopScene, FighterStepsFollowTheStoredCountAcrossVisitsAndMenus) {
    setCoins(10000);
    press(fighter("Stats/Damage/Plus"));
    EXPECT_EQ(PrefKeys::Playerdamage(0).get(), 1);
    EXPECT_EQ(coins(), 10000 - 150);
    EXPECT_EQ(text(fighter("Stats/Damage/Value")), "7.00");
    EXPECT_EQ(text(fighter("Stats/Damage/Price")), "300") << "the next step's price";
    openMenu();
    press(fighter("Stats/Damage/Plus"));
    EXPECT_EQ(PrefKeys::Playerdamage(0).get(), 2);
    EXPECT_EQ(coins(), 10000 - 150 - 300);
    press(fighter("Stats/Damage/Plus"));
    press(fighter("Stats/Damage/Plus"));
    EXPECT_EQ(PrefKeys::Playerdamage(0).get(), 4);
    EXPECT_FLOAT_EQ(PrefKeys::Playerdmglevel(0).get(), 6.0f + 1.0f + 1.0f + 1.5f + 2.0f);
    EXPECT_FALSE(shown(fighter("Stats/Damage/Plus")));
    EXPECT_TRUE(shown(fighter("Stats/Health/Plus")));
    const int after = coins();
    openMenu();
    EXPECT_FALSE(shown(fighter("Stats/Damage/Plus")));
    EXPECT_EQ(coins(), after);
}

// Weapon counts hold the index of the step just bought: 0, 1, 2 for three purchases on one stay,
// and the button hides at the last index.
TEST_F(ShopScene, WeaponStepsStoreTheIndexJustBought) {
    openWeaponPage();
    setCoins(10000);
    const int damage0 = PrefKeys::damage(0).get();
    for (int expected : {0, 1, 2}) {
        press(weapon("Stats/Damage/Plus"));
        EXPECT_EQ(PrefKeys::CurrentdmgLevel(0).get(), expected);
    }
    EXPECT_EQ(PrefKeys::damage(0).get(), damage0 + 2 + 3 + 4);
    EXPECT_EQ(coins(), 10000 - 100 - 250 - 500);
    EXPECT_FALSE(shown(weapon("Stats/Damage/Plus")));
    EXPECT_EQ(text(weapon("Stats/Damage/Price")), "500") << "the price of the step just bought";
}

TEST_F(ShopScene, UpgradesAreRefusedWhenShortAndHiddenForWhatIsNotOwned) {
    setCoins(149);
    press(fighter("Stats/Damage/Plus"));
    EXPECT_EQ(PrefKeys::Playerdamage(0).get(), 0);
    EXPECT_EQ(coins(), 149);
    EXPECT_TRUE(shown(fighter("Warning")));
    press(fighter("Next"));
    for (const char* stat : {"Damage", "Health", "Speed"})
        EXPECT_FALSE(shown(fighter(std::string("Stats/") + stat + "/Plus"))) << stat;
    EXPECT_EQ(text(fighter("Stats/Health/Value")), "130 ") << "Boris's seeded health, shown though not owned";
}

// Paging only looks: the fight takes the fighter last selected and the last owned weapon shown.
TEST_F(ShopScene, LeavingThePagesPutsBackWhatThePlayerOwns) {
    setCoins(900);
    press(fighter("Next"));
    press(fighter("Buy"));
    press(fighter("Next"));
    EXPECT_EQ(Picks::fighter, 2);
    object(kFighters)->setActive(false);
    EXPECT_EQ(Picks::fighter, 0) << "Boris was bought but never selected";
    object(kFighters)->setActive(true);
    engine->runFrames(1);
    press(fighter("Next"));
    press(fighter("Select"));
    EXPECT_EQ(PrefKeys::SelectedPlayer().get(), 1);
    object(kFighters)->setActive(false);
    EXPECT_EQ(Picks::fighter, 1);

    object(kWeapons)->setActive(true);
    engine->runFrames(1);
    press(weapon("Next"));
    press(weapon("Next"));
    EXPECT_EQ(Picks::weapon, 2);
    openMenu();
    EXPECT_EQ(Picks::weapon, 0) << "the knuckles were only looked at";
    EXPECT_EQ(Picks::fighter, 1);
}

// The bot's shopping before a level: the cheapest affordable next step (damage first on a tie),
// nothing when the coins cover none or the setting is off.
TEST_F(ShopScene, TheBotBuysTheCheapestNextStepItCanAfford) {
    Settings::set("autoplay.shop", 0);
    setCoins(1000);
    EXPECT_FALSE(AutoplayShopper::beforeLevel());
    Settings::set("autoplay.shop", 1);
    setCoins(320);
    EXPECT_TRUE(AutoplayShopper::beforeLevel());
    EXPECT_EQ(PrefKeys::Playerdamage(0).get(), 1) << "damage and health both cost 150";
    EXPECT_EQ(coins(), 170);
    EXPECT_TRUE(AutoplayShopper::beforeLevel());
    EXPECT_EQ(PrefKeys::Playerhealth(0).get(), 1) << "health 150 before speed 200 and damage 300";
    EXPECT_EQ(coins(), 20);
    EXPECT_FALSE(AutoplayShopper::beforeLevel());
    EXPECT_EQ(coins(), 20);
    // Without the fighter page in the scene the same step is bought through the wallet.
    engine->scene().destroy(object("Menu"));
    engine->runFrames(1);
    ASSERT_FALSE(PlayerUpgradeSystem::instance);
    setCoins(300);
    EXPECT_TRUE(AutoplayShopper::beforeLevel());
    EXPECT_EQ(PrefKeys::Playerspeed(0).get(), 1);
    EXPECT_EQ(coins(), 100);
    Settings::set("autoplay.shop", 0);
}

// A purchase is one commit: a process killed at any moment keeps, for every item, both its
// price paid and the item, or neither.
TEST(ShopPurchaseCrash, AKilledProcessNeverHalfBuys) {
    const std::filesystem::path path = bb::test::testDir("shop") / "crash.db";
    std::filesystem::remove(path);
    constexpr int kStart = 1000000;
    for (int round = 0; round < 3; ++round) {
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            log::setEcho(false);
            Prefs::close();
            if (!Prefs::open(path.string())) _exit(2);
            Engine engine;
            GameObject* o = engine.scene().buildObject("Wallet");
            auto* wallet = o->addComponent<CurrencyManager>();
            wallet->_coinsPref = "coins";
            engine.scene().attach(o);
            if (!Prefs::hasKey("items")) {
                wallet->AddCoins(kStart - wallet->GetCoins());
                Prefs::flush();
            }
            for (int i = Prefs::getInt("items");; ++i) {
                if (!payForItem(1, [i] { Prefs::setInt("items", i + 1); })) _exit(3);
                if (write(acks[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        close(acks[1]);
        int acked = 0;
        for (int k = 0; k < 30 + 11 * round; ++k) ASSERT_EQ(read(acks[0], &acked, sizeof acked), ssize_t(sizeof acked));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(acks[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        PrefStore store(path.string());
        EXPECT_GT(store.getInt("items"), acked);
        EXPECT_EQ(store.getInt("coins") + store.getInt("items"), kStart);
    }
    std::filesystem::remove(path);
}

// The stat panels show what the store holds: fighter damage and speed with two decimals, whole
// numbers followed by a space, and the next price only while the count is within the table and
// at most 5 (a weapon's stored index at most 2).
TEST_F(ShopScene, StatPanelsFormatTheStoreAndKeepPricesPastTheTable) {
    struct Case {
        float damage;
        int health;
        int damageCount;
        const char* damageText;
        const char* healthText;
        const char* damagePrice;
    };
    const Case cases[] = {
        {12.5f, 200, 0, "12.50", "200 ", "150"},
        {6.0f, 100, 3, "6.00", "100 ", "1200"},
        {7.25f, 90, 4, "7.25", "90 ", "1200"},  // past the four steps: the label keeps its text
        {7.0f, 90, 6, "7.00", "90 ", "1200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damageText);
        PrefKeys::Playerdmglevel(0).set(c.damage);
        PrefKeys::Playerhealthlevel(0).set(c.health);
        PrefKeys::Playerdamage(0).set(c.damageCount);
        PlayerStatus::instance->updateSliderAndTextForPlayer();
        EXPECT_EQ(text(fighter("Stats/Damage/Value")), c.damageText);
        EXPECT_EQ(text(fighter("Stats/Health/Value")), c.healthText);
        EXPECT_EQ(text(fighter("Stats/Damage/Price")), c.damagePrice);
        EXPECT_FLOAT_EQ(object(fighter("Stats/Health/Bar"))->getComponent<ui::Slider>()->value(),
                        static_cast<float>(c.health));
    }
    openWeaponPage();
    EXPECT_EQ(text(weapon("Stats/Damage/Price")), "100") << "nothing bought: the first price";
    EXPECT_EQ(text(weapon("Stats/Durability/Value")), "5 ");
}
