// The fight manager's sequences in small scenes: unlocking, stars, prizes and their
// multipliers, the fail prize, revive, the falling-box wait under pause, progress and next.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/HealthSystem.h"
#include "economy/CurrencyManager.h"
#include "economy/PrefKeys.h"
#include "enemies/EnemyWaveSystem.h"
#include "enemies/R_ObjectPooler.h"
#include "fight/GameMangaer.h"
#include "menus/Beltselection.h"
#include "menus/DestructionMode.h"
#include "menus/MonsterMode.h"
#include "menus/levelselection.h"
#include "scene/Engine.h"
#include "log/Log.h"
#include "store/Prefs.h"
#include "scene/Random.h"
#include "data/SceneLoader.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "scene/Time.h"

using namespace bb;

namespace {

enum Mode { Adventure = 0, Duel = 1, Destruction = 2, Monster = 3 };

struct Fight : ::testing::Test {
    Engine engine;
    GameMangaer* gm = nullptr;
    CurrencyManager* wallet = nullptr;
    EnemyWaveSystem* waves = nullptr;
    HealthSystem* fighterHealth = nullptr;
    std::vector<GameObject*> stars, rewardButtons, panels;

    static constexpr int kLevelPrize = 120;
    static constexpr int kStartCoins = 1000;

    void SetUp() override {
        Prefs::deleteAll();
        Random::seed(11);
        Beltselection::beltNum = 1;
        levelselection::levelNumber = 1;
    }

    GameObject* child(GameObject* parent, const std::string& name, bool active = true) {
        GameObject* o = engine.scene().buildObject(name, parent);
        o->setActive(active);
        return o;
    }
    ui::Text* label(GameObject* parent, const std::string& name) {
        return child(parent, name)->addComponent<ui::Text>();
    }

    /// The manager, its panels and labels, a wallet, a level with one wave and a fighter.
    void build(int mode, bool withLevel = true) {
        PrefKeys::ModetoPlay().set(mode);
        GameObject* root = engine.scene().buildObject("Fight");
        gm = root->addComponent<GameMangaer>();
        gm->Characters = {Prefab{"FighterKenta"}};
        for (int i = 0; i < 4; ++i) panels.push_back(child(root, "Panel" + std::to_string(i), i == 3));
        gm->panels.assign(panels.begin(), panels.end());
        for (int i = 0; i < 3; ++i) stars.push_back(child(panels[2], "Star" + std::to_string(i), false));
        gm->stars.assign(stars.begin(), stars.end());
        for (int i = 0; i < 2; ++i) rewardButtons.push_back(child(panels[2], "Reward" + std::to_string(i), false));
        gm->RewardButtons.assign(rewardButtons.begin(), rewardButtons.end());
        gm->TotalPrizeText = label(panels[2], "Total");
        gm->Startext = label(panels[2], "Health");
        gm->BonusRewardTxt = label(panels[2], "Level");
        gm->CoinsPickRwdTxt = label(panels[2], "Coins");
        gm->levelfailedtotalprizetext = label(panels[1], "FailPrize");
        gm->nextbutton = child(panels[2], "Next");
        gm->Restartbutton = child(panels[2], "Restart");
        gm->Revivepanel = child(root, "Revive", false);
        gm->Pausepanel = child(root, "Pause", false);
        gm->PrevPosbeforRevived = child(root, "DeathMark");
        gm->progresspercent = label(panels[3], "Percent");
        GameObject* bar = child(panels[3], "Progress");
        gm->Progressbar = bar->addComponent<ui::Slider>();
        gm->Progressbar->wholeNumbers = true;
        engine.scene().attach(root);

        GameObject* w = engine.scene().buildObject("Wallet");
        wallet = w->addComponent<CurrencyManager>();
        wallet->_coinsPref = "coins";
        engine.scene().attach(w);
        Prefs::setInt("coins", kStartCoins);

        if (withLevel) {
            GameObject* level = engine.scene().buildObject("Level");
            GameObject* unit = child(level, "Unit");
            waves = level->addComponent<EnemyWaveSystem>();
            waves->EnemyWaves = {EnemyWave{"Wave", nullptr, {unit}}};
            waves->Levelprice = kLevelPrize;
            engine.scene().attach(level);
        }

        GameObject* fighter = engine.scene().buildObject("Fighter");
        fighter->tag = "Player";
        fighterHealth = fighter->addComponent<HealthSystem>();
        engine.scene().attach(fighter);
        gm->instantiatedPlayer = fighter;
        engine.runFrames(1);
        Time::setTimeScale(1);  // the level stopped time; the player pressed start
    }

    void setHealthPercent(float percent) {
        fighterHealth->MaxHp = 100;
        fighterHealth->CurrentHp = percent;
    }
    int shownStars() const {
        return static_cast<int>(std::count_if(stars.begin(), stars.end(),
                                              [](GameObject* s) { return s->activeSelf(); }));
    }
    /// The win panel with its prize paid: the level-complete sequence run to its end.
    void win() {
        gm->showlevelcompletepanel();
        engine.runFor(5.1);
    }
};

// ---- unlocking ----------------------------------------------------------------------------

TEST_F(Fight, WinningTheHighestOpenLevelOpensTheNextAndLevelFiveOfABeltOpensTheNextBelt) {
    struct Case {
        int belt, stored, won, beltBefore;  // -1: key absent
        int storedAfter, beltAfter;         // -1: key still absent
    };
    const Case cases[] = {
        {1, 3, 3, -1, 4, -1},  // level 4 opens; the belts stay as they were
        {1, 4, 4, -1, 5, 2},   // level 5 opens, and with it belt 2
        {1, 5, 4, 2, 5, 2},    // winning level 4 again unlocks nothing
        {1, 4, 4, 3, 5, 3},    // a later belt already open stays open
        {1, 5, 2, 2, 5, 2},    // a level below the highest open one unlocks nothing
        {2, 4, 4, 2, 5, 3},    // belt 2 opens belt 3
        {1, 5, 5, 2, 6, 2},    // the last level counts on; the belt is open already
    };
    build(Adventure, false);
    for (const Case& c : cases) {
        Beltselection::beltNum = c.belt;
        levelselection::levelNumber = c.won;
        Prefs::deleteAll();
        PrefKeys::ModetoPlay().set(Adventure);
        PrefKeys::lvlunlock(c.belt).set(c.stored);
        if (c.beltBefore >= 0) PrefKeys::beltunlock().set(c.beltBefore);
        gm->showlevelcompletepanel();
        const std::string what = "belt " + std::to_string(c.belt) + " level " + std::to_string(c.won);
        EXPECT_EQ(PrefKeys::lvlunlock(c.belt).get(), c.storedAfter) << what;
        if (c.beltAfter < 0) EXPECT_FALSE(PrefKeys::beltunlock().exists()) << what;
        else EXPECT_EQ(PrefKeys::beltunlock().get(), c.beltAfter) << what;
        gm->stopAllSequences();
    }
}

TEST_F(Fight, OtherModesUnlockOnlyTheirOwnKeyAndTheDuelNothing) {
    build(Destruction, false);
    DestructionMode::DeslevelNumber = 2;
    MonsterMode::DeslevelNumber = 2;
    PrefKeys::Deslvlunlock().set(2);
    gm->showlevelcompletepanel();
    EXPECT_EQ(PrefKeys::Deslvlunlock().get(), 3);
    EXPECT_FALSE(PrefKeys::Monlvlunlock().exists());
    EXPECT_FALSE(PrefKeys::lvlunlock(1).exists());
    gm->stopAllSequences();

    PrefKeys::ModetoPlay().set(Monster);
    PrefKeys::Monlvlunlock().set(2);
    gm->showlevelcompletepanel();
    EXPECT_EQ(PrefKeys::Monlvlunlock().get(), 3);
    EXPECT_EQ(PrefKeys::Deslvlunlock().get(), 3);
    gm->stopAllSequences();

    PrefKeys::ModetoPlay().set(Duel);
    gm->showmultiplayerpanel();
    engine.runFor(5.1);
    EXPECT_EQ(PrefKeys::Monlvlunlock().get(), 3);
    EXPECT_EQ(PrefKeys::Deslvlunlock().get(), 3);
    EXPECT_FALSE(PrefKeys::lvlunlock(1).exists());
    EXPECT_FALSE(gm->nextbutton->activeSelf());
    EXPECT_FALSE(gm->Restartbutton->activeSelf());
    EXPECT_GE(std::stoi(gm->BonusRewardTxt->text), 50) << "the duel's prize is drawn at start";
    EXPECT_LT(std::stoi(gm->BonusRewardTxt->text), 100);
}

// ---- stars and the prize ------------------------------------------------------------------

TEST_F(Fight, StarsFollowTwiceTheHealthLeftAndThePrizeAddsItsParts) {
    struct Case {
        float percent;  // health left at the win
        int stars;
    };
    const Case cases[] = {{100, 3}, {40, 3}, {30, 2}, {39.9f, 2}, {29.9f, 1}, {0, 1}};
    build(Adventure);
    for (const Case& c : cases) {
        Prefs::setInt("coins", kStartCoins);
        for (GameObject* s : stars) s->setActive(false);
        setHealthPercent(c.percent);
        win();
        EXPECT_EQ(shownStars(), c.stars) << c.percent << " per cent";
        const int health = static_cast<int>(2 * c.percent);
        EXPECT_EQ(gm->Startext->text, std::to_string(health));
        EXPECT_EQ(gm->BonusRewardTxt->text, std::to_string(kLevelPrize));
        EXPECT_EQ(gm->totalReward, kLevelPrize + health);
        EXPECT_EQ(wallet->GetCoins(), kStartCoins + gm->totalReward);
        EXPECT_TRUE(panels[2]->activeSelf());
        EXPECT_TRUE(rewardButtons[0]->activeSelf());
        gm->stopAllSequences();
    }
}

TEST_F(Fight, TheLastLevelOfABeltHidesNext) {
    build(Adventure);
    levelselection::levelNumber = 5;
    win();
    EXPECT_FALSE(gm->nextbutton->activeSelf());
    EXPECT_TRUE(gm->Restartbutton->activeSelf());
}

// ---- multipliers --------------------------------------------------------------------------

TEST_F(Fight, MultipliersPayOnlyThePrizeOfThePanelShown) {
    struct Case {
        bool won;
        int factor;
    };
    for (const Case c : {Case{true, 2}, Case{true, 3}, Case{false, 2}}) {
        engine.scene().clearAll();
        stars.clear(), rewardButtons.clear(), panels.clear();
        build(Adventure);
        setHealthPercent(50);
        if (c.won) win();
        else gm->levelfail();
        const int prize = c.won ? gm->totalReward : gm->lvlfailprize;
        ASSERT_GT(prize, 0);
        EXPECT_EQ(wallet->GetCoins(), kStartCoins + prize);

        if (c.factor == 2) gm->Reward2x();
        else gm->Reward3x();
        for (GameObject* b : rewardButtons) EXPECT_FALSE(b->activeSelf());
        engine.runFor(0.5);
        EXPECT_EQ(wallet->GetCoins(), kStartCoins) << "the prize paid comes off first";
        engine.runFor(0.6);
        EXPECT_EQ(wallet->GetCoins(), kStartCoins + c.factor * prize);
        if (c.won) {
            EXPECT_EQ(gm->TotalPrizeText->text, std::to_string(c.factor * prize));
            EXPECT_EQ(gm->lvlfailprize, 0) << "the fail prize is not multiplied into being";
        } else {
            EXPECT_EQ(gm->levelfailedtotalprizetext->text, std::to_string(2 * prize));
            EXPECT_EQ(gm->totalReward, 0);
        }
    }
}

// ---- fail and revive ----------------------------------------------------------------------

TEST_F(Fight, TheFailPrizeIsFiftyToOneHundredFortyNine) {
    build(Adventure);
    gm->Revivepanel->setActive(true);
    int low = 1000, high = 0;
    for (int i = 0; i < 400; ++i) {
        const int before = wallet->GetCoins();
        gm->levelfail();
        const int prize = gm->lvlfailprize;
        ASSERT_GE(prize, 50);
        ASSERT_LE(prize, 149);
        EXPECT_EQ(gm->levelfailedtotalprizetext->text, std::to_string(prize));
        EXPECT_EQ(wallet->GetCoins(), before + prize);
        low = std::min(low, prize);
        high = std::max(high, prize);
    }
    EXPECT_LE(low, 53);
    EXPECT_GE(high, 146);
    EXPECT_FALSE(gm->Revivepanel->activeSelf());
    EXPECT_TRUE(panels[1]->activeSelf());
}

TEST_F(Fight, ADuelHasNoReviveAndHidesTheFailPanelsFirstButton) {
    build(Duel, false);
    GameObject* first = child(panels[1], "Double");
    engine.scene().attach(first);
    gm->failpanelbutton = {first};
    gm->showrevivepanel();
    EXPECT_FALSE(gm->Revivepanel->activeSelf());
    EXPECT_TRUE(panels[1]->activeSelf());
    EXPECT_FALSE(first->activeSelf());
}

TEST_F(Fight, ReviveSpawnsAFreshFighterWhereTheOldOneFellAndThenAnnouncesIt) {
    build(Adventure);
    int respawns = 0;
    const auto sub = GameMangaer::onrespawn.subscribe([&] { ++respawns; });
    const glm::vec3 fell(7, 0, 1.5f);
    gm->PrevPosbeforRevived->transform().setPosition(fell);
    GameObject* old = gm->instantiatedPlayer.get();
    gm->isgamefailed = true;
    gm->showrevivepanel();
    EXPECT_TRUE(gm->Revivepanel->activeSelf());

    gm->Revive();
    engine.runFor(0.15);
    EXPECT_TRUE(gm->Revivepanel->activeSelf());
    EXPECT_EQ(gm->instantiatedPlayer.get(), old);
    engine.runFor(0.1);
    EXPECT_FALSE(gm->Revivepanel->activeSelf());
    EXPECT_FALSE(gm->isgamefailed);
    ASSERT_TRUE(gm->instantiatedPlayer);
    EXPECT_NE(gm->instantiatedPlayer.get(), old);
    const glm::vec3 at = gm->instantiatedPlayer->transform().position();
    EXPECT_NEAR(at.x, fell.x, 1e-3);
    EXPECT_NEAR(at.z, fell.z, 1e-3);
    EXPECT_EQ(respawns, 0) << "announced half a second later";
    engine.runFor(0.5);
    EXPECT_EQ(respawns, 1);
    auto* health = gm->instantiatedPlayer->getComponent<HealthSystem>();
    ASSERT_NE(health, nullptr);
    EXPECT_FLOAT_EQ(health->CurrentHp, health->MaxHp) << "back at full health";
    GameMangaer::onrespawn.unsubscribe(sub);
}

// ---- falling-box wait ---------------------------------------------------------------------

struct Hazard : Fight {
    Ref<GameObject> warning;
    void buildWithPool() {
        GameObject* p = engine.scene().buildObject("Pool");
        auto* pool = p->addComponent<R_ObjectPooler>();
        // any template stands in for the warning mark: the wait is what is tested
        pool->_pools = {Pool{"Warning", Prefab{"StreetWindow"}, 1}};
        engine.scene().attach(p);
        build(Adventure);
        gm->instantiatedPlayer->transform().setPosition({3, 0, 0.5f});
        ASSERT_EQ(pool->poolDictionary["Warning"].size(), 1u);
        warning = pool->poolDictionary["Warning"].front();
        ASSERT_TRUE(warning);
    }
};

TEST_F(Hazard, PausingFreezesTheWaitAndTheBoxLandsFiveSecondsOfPlayAfterArming) {
    log::Capture quiet;  // the pool also lacks the fireball
    buildWithPool();
    EXPECT_TRUE(GameMangaer::isboxfalling) << "armed on the first frame";
    engine.runFor(2.0);
    gm->pausebutton();
    EXPECT_TRUE(gm->Pausepanel->activeSelf());
    engine.runFor(10.0);
    EXPECT_FALSE(warning->activeSelf());
    gm->resume();
    engine.runFor(2.85);
    EXPECT_FALSE(warning->activeSelf());
    engine.runFor(0.2);
    EXPECT_TRUE(warning->activeSelf());
    const glm::vec3 at = warning->transform().position();
    EXPECT_NEAR(at.x, 3, 1e-3);
    EXPECT_NEAR(at.z, 0.5f, 1e-3);
}

TEST_F(Hazard, AWaitThatEndsAfterTheWinDropsNothing) {
    log::Capture quiet;
    buildWithPool();
    engine.runFor(3.0);
    gm->isgamecompleted = true;
    engine.runFor(10.0);
    EXPECT_FALSE(warning->activeSelf());
}

// ---- progress and next --------------------------------------------------------------------

TEST_F(Fight, ProgressTruncatesAndStopsAtTheFullBar) {
    build(Adventure);
    EXPECT_EQ(gm->progresspercent->text, "0%");
    gm->Progressbar->maxValue = 3;
    const char* expected[] = {"33%", "66%", "100%", "100%"};
    for (const char* text : expected) {
        gm->increaseprogress();
        EXPECT_EQ(gm->progresspercent->text, text);
    }
    EXPECT_EQ(gm->progressvalininteger, 100);
    EXPECT_FLOAT_EQ(gm->Progressbar->value(), 3);
}

TEST_F(Fight, NextCountsTheModesLevelOnButNeverPastABeltsLastLevel) {
    struct Case {
        int mode, before, after;
    };
    const Case cases[] = {{Adventure, 3, 4}, {Adventure, 5, 5}, {Destruction, 5, 6}, {Monster, 1, 2}, {Duel, 2, 2}};
    build(Adventure, false);
    for (const Case& c : cases) {
        PrefKeys::ModetoPlay().set(c.mode);
        levelselection::levelNumber = DestructionMode::DeslevelNumber = MonsterMode::DeslevelNumber = c.before;
        Time::setTimeScale(0);
        gm->next();
        const int now = c.mode == Destruction ? DestructionMode::DeslevelNumber
                        : c.mode == Monster   ? MonsterMode::DeslevelNumber
                                              : levelselection::levelNumber;
        EXPECT_EQ(now, c.after) << "mode " << c.mode << " level " << c.before;
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    }
}

}  // namespace
