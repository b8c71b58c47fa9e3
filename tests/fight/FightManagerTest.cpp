// The fight manager's sequences in small scenes: unlocking, stars, prizes and their
// multipliers, the fail prize, revive, progress and next.
#include <gtest/gtest.h>

#include "FightFixture.h"
#include "TweakedTunables.h"
#include "fight/destructionmodeingame.h"
#include "fight/monstermodeingame.h"
#include "menus/DestructionMode.h"
#include "menus/MonsterMode.h"
#include "props/TriggerCheck.h"

using namespace bb;
using namespace bb::test;

namespace {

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

TEST_F(Fight, TheLevelEndFollowsTheNumbersOfTheFile) {
    TweakedTunables tweaked([](nlohmann::json& d) {
        d["levelsPerBelt"] = 3;
        d["prizes"] = {{"duel", {{"min", 9}, {"max", 9}}}, {"fail", {{"min", 5}, {"max", 5}}}, {"coin", 7},
                       {"healthPercent", 1}};
        d["stars"] = {{"three", 90}, {"two", 50}};
    });
    ASSERT_TRUE(tweaked.loaded()) << tweaked.error();
    build(Adventure);
    EXPECT_EQ(gm->fixedpriceformultiplayer, 9);
    PrefKeys::lvlunlock(1).set(2);
    levelselection::levelNumber = 2;
    TriggerCheck::counter = 2;
    setHealthPercent(60);
    win();
    EXPECT_EQ(gm->Startext->text, "60");
    EXPECT_EQ(gm->CoinsPickRwdTxt->text, "14");
    EXPECT_EQ(gm->totalReward, kLevelPrize + 60 + 14);
    EXPECT_EQ(shownStars(), 2);
    EXPECT_EQ(PrefKeys::beltunlock().get(), 2) << "level 3 of 3 is open: the next belt opens";
    gm->levelfail();
    EXPECT_EQ(gm->lvlfailprize, 5);
    levelselection::levelNumber = 3;
    gm->next();
    EXPECT_EQ(levelselection::levelNumber, 3) << "the belt's last level";
    TriggerCheck::counter = 0;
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
    // Destruction and Monster hold five levels each here; after the last one, next goes back to
    // the menu to pick again.
    const Case cases[] = {{Adventure, 3, 4}, {Adventure, 5, 5}, {Destruction, 4, 5}, {Destruction, 5, 5},
                          {Monster, 1, 2}, {Duel, 2, 2}};
    build(Adventure, false);
    gm->Modes.resize(4);
    for (int m : {Destruction, Monster}) {
        GameObject* root = child(&gm->gameObject(), "Mode" + std::to_string(m), false);
        std::vector<Ref<GameObject>> levels;
        for (int i = 0; i < 5; ++i) levels.push_back(child(root, "Level" + std::to_string(i), false));
        if (m == Destruction) root->addComponent<destructionmodeingame>()->Levels = levels;
        else root->addComponent<monstermodeingame>()->Levels = levels;
        gm->Modes[m] = root;
    }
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
