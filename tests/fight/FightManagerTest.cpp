// The fight manager's sequences in small scenes: unlocking, stars, prizes and their
// multipliers, the fail prize, revive, progress, next and leaving the fight.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FightFixture.h"
#include "base/Picks.h"
#include "data/Resources.h"
#include "data/SceneManager.h"
#include "log/Log.h"
#include "TweakedTunables.h"
#include "fight/DestructionFightController.h"
#include "fight/MonsterFightController.h"
#include "menus/DestructionMode.h"
#include "menus/MonsterMode.h"
#include "level/TriggerCheck.h"

using namespace bb;
using namespace bb::test;

namespace {

// ---- unlocking ----------------------------------------------------------------------------

TEST_F(Fight, WinningTheHighestOpenLevelOpensTheNextAndLevelFiveOfABeltOpensTheNextBelt) {
    // The key's state and the level won, then what must be stored afterwards. An absent key is a
    // state of its own, apart from any number, so -1 stands for it on both sides.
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
        {1, 5, 5, 2, 5, 2},    // the belt's last level stores nothing past the belt's end
        {1, 5, 5, -1, 5, 2},   // ... and still opens the next belt if it was not yet open
    };
    build(Adventure, false);
    // One manager serves each row. The wipe comes first, because it also removes the mode and the
    // level written after it, and it keeps the last row's unlocks out of this one.
    for (const Case& c : cases) {
        Picks::belt = c.belt;
        Picks::level = c.won;
        Prefs::deleteAll();
        PrefKeys::ModetoPlay().set(Adventure);
        PrefKeys::lvlunlock(c.belt).set(c.stored);
        if (c.beltBefore >= 0) PrefKeys::beltunlock().set(c.beltBefore);
        gm->showLevelCompletePanel();
        const std::string what = "belt " + std::to_string(c.belt) + " level " + std::to_string(c.won);
        // Read straight after the call, so the unlocking must happen at once and not in the
        // panel's later steps. With 4 stored and level 4 won it becomes 5, and belt 2 opens with
        // it.
        EXPECT_EQ(PrefKeys::lvlunlock(c.belt).get(), c.storedAfter) << what;
        if (c.beltAfter < 0) EXPECT_FALSE(PrefKeys::beltunlock().exists()) << what;
        else EXPECT_EQ(PrefKeys::beltunlock().get(), c.beltAfter) << what;
        // Ends the steps the panel has started, so they do not run on beside the next row's.
        gm->stopAllSequences();
    }
}

TEST_F(Fight, OtherModesUnlockOnlyTheirOwnKeyAndTheDuelNothing) {
    build(Destruction, false);
    // Both modes stand at level 2, so a win stored under the wrong mode's key would show up.
    Picks::destructionLevel = 2;
    Picks::monsterLevel = 2;
    PrefKeys::Deslvlunlock().set(2);
    gm->showLevelCompletePanel();
    EXPECT_EQ(PrefKeys::Deslvlunlock().get(), 3);
    EXPECT_FALSE(PrefKeys::Monlvlunlock().exists());
    EXPECT_FALSE(PrefKeys::lvlunlock(1).exists());
    gm->stopAllSequences();

    // The manager stays and only the stored mode changes, so the win must go by the mode at the
    // time of the call and not the one the fight was built with.
    PrefKeys::ModetoPlay().set(Monster);
    PrefKeys::Monlvlunlock().set(2);
    gm->showLevelCompletePanel();
    EXPECT_EQ(PrefKeys::Monlvlunlock().get(), 3);
    EXPECT_EQ(PrefKeys::Deslvlunlock().get(), 3);
    gm->stopAllSequences();

    PrefKeys::ModetoPlay().set(Duel);
    gm->showDuelPanel();
    // Runs on for a while before looking, so that an unlock made later in the panel's sequence
    // would be noticed too.
    engine.runFor(5.1);
    EXPECT_EQ(PrefKeys::Monlvlunlock().get(), 3);
    EXPECT_EQ(PrefKeys::Deslvlunlock().get(), 3);
    EXPECT_FALSE(PrefKeys::lvlunlock(1).exists());
    EXPECT_FALSE(gm->nextbutton->activeSelf());
    EXPECT_FALSE(gm->restartButton->activeSelf());
    EXPECT_GE(std::stoi(gm->BonusRewardTxt->text), 50) << "the duel's prize is drawn at start";
    EXPECT_LT(std::stoi(gm->BonusRewardTxt->text), 100);
}

// ---- stars and the prize ------------------------------------------------------------------

TEST_F(Fight, StarsFollowTwiceTheHealthLeftAndThePrizeAddsItsParts) {
    struct Case {
        float percent;  // health left at the win
        int stars;
    };
    // The limits lie at 80 and 60 on the doubled scale: 40 per cent gives 80 and three stars, 39.9
    // gives 79.8 and two, 30 gives 60 and two, 29.9 gives 59.8 and one. A win with no health left
    // still earns one star.
    const Case cases[] = {{100, 3}, {40, 3}, {30, 2}, {39.9f, 2}, {29.9f, 1}, {0, 1}};
    build(Adventure);
    for (const Case& c : cases) {
        // The wallet and the stars are put back before each win, since a win adds to the balance
        // and the stars of the last case would otherwise be counted again.
        Prefs::setInt("coins", kStartCoins);
        for (GameObject* s : stars) s->setActive(false);
        setHealthPercent(c.percent);
        win();
        EXPECT_EQ(shownStars(), c.stars) << c.percent << " per cent";
        // The cast drops the fraction, so 39.9 per cent pays 79 and not 80.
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
    // Must exist before the fight is built, because the duel's prize is already drawn at the
    // start.
    TweakedTunables tweaked([](nlohmann::json& d) {
        d["levelsPerBelt"] = 3;
        // The smallest and largest prize are equal, so the draw has one possible result and can be
        // compared exactly.
        d["prizes"] = {{"duel", {{"min", 9}, {"max", 9}}}, {"fail", {{"min", 5}, {"max", 5}}}, {"coin", 7},
                       {"healthPercent", 1}};
        d["stars"] = {{"three", 90}, {"two", 50}};
    });
    ASSERT_TRUE(tweaked.loaded()) << tweaked.error();
    build(Adventure);
    EXPECT_EQ(gm->duelPrize, 9);
    PrefKeys::lvlunlock(1).set(2);
    Picks::level = 2;
    // Two coins picked up at 7 each make the 14 expected below.
    TriggerCheck::counter = 2;
    setHealthPercent(60);
    win();
    EXPECT_EQ(gm->Startext->text, "60");
    EXPECT_EQ(gm->CoinsPickRwdTxt->text, "14");
    EXPECT_EQ(gm->totalReward, kLevelPrize + 60 + 14);
    // Health now counts once, so 60 per cent gives 60, which lies between the limits of 50 and 90.
    EXPECT_EQ(shownStars(), 2);
    EXPECT_EQ(PrefKeys::beltunlock().get(), 2) << "level 3 of 3 is open: the next belt opens";
    gm->levelfail();
    EXPECT_EQ(gm->levelFailPrize, 5);
    // With three levels to a belt, level 3 is the last and next must leave the choice where it is.
    Picks::level = 3;
    gm->next();
    EXPECT_EQ(Picks::level, 3) << "the belt's last level";
    // The counter is static and outlives the fight, so coins left in it would be added to the
    // prizes of later tests.
    TriggerCheck::counter = 0;
}

TEST_F(Fight, TheLastLevelOfABeltHidesNext) {
    build(Adventure);
    Picks::level = 5;
    win();
    EXPECT_FALSE(gm->nextbutton->activeSelf());
    EXPECT_TRUE(gm->restartButton->activeSelf());
}

// ---- multipliers --------------------------------------------------------------------------

TEST_F(Fight, MultipliersPayOnlyThePrizeOfThePanelShown) {
    struct Case {
        bool won;
        int factor;
    };
    // The fail prize appears with the factor 2 alone, so there is no row for a lost fight tripled.
    for (const Case c : {Case{true, 2}, Case{true, 3}, Case{false, 2}}) {
        engine.scene().clearAll();
        // These lists hold plain pointers to objects of the scene just cleared, so they are
        // emptied before build fills them again.
        stars.clear(), rewardButtons.clear(), panels.clear();
        build(Adventure);
        setHealthPercent(50);
        if (c.won) win();
        else gm->levelfail();
        const int prize = c.won ? gm->totalReward : gm->levelFailPrize;
        ASSERT_GT(prize, 0);
        // The prize itself is already paid when the panel opens. The multiplier therefore adds
        // only the rest: a prize of 100 tripled brings 200 more, 300 in total.
        EXPECT_EQ(wallet->GetCoins(), kStartCoins + prize);

        int writes = 0;
        // Subscribed after the first payment, so only writes made by the multiplier count. The
        // event is static and the handler refers to a local variable, so it must be taken off
        // before this pass ends.
        const auto sub = CurrencyManager::coinsChangedEvent.subscribe([&](const std::string&) { ++writes; });
        if (c.factor == 2) gm->Reward2x();
        else gm->Reward3x();
        for (GameObject* b : rewardButtons) EXPECT_FALSE(b->activeSelf());
        // Paid at once, in one write: leaving during the display's second loses nothing.
        EXPECT_EQ(wallet->GetCoins(), kStartCoins + c.factor * prize);
        EXPECT_EQ(writes, 1);
        // Looks once in the middle of the display's second and once after it, at 1.1 s, so neither
        // the counting nor its end may touch the balance.
        engine.runFor(0.5);
        EXPECT_EQ(wallet->GetCoins(), kStartCoins + c.factor * prize) << "the balance never dips";
        engine.runFor(0.6);
        EXPECT_EQ(wallet->GetCoins(), kStartCoins + c.factor * prize);
        EXPECT_EQ(writes, 1);
        CurrencyManager::coinsChangedEvent.unsubscribe(sub);
        if (c.won) {
            EXPECT_EQ(gm->TotalPrizeText->text, std::to_string(c.factor * prize));
            EXPECT_EQ(gm->levelFailPrize, 0) << "the fail prize is not multiplied into being";
        } else {
            EXPECT_EQ(gm->levelFailedTotalPrizeText->text, std::to_string(2 * prize));
            EXPECT_EQ(gm->totalReward, 0);
        }
    }
}

// ---- fail and revive ----------------------------------------------------------------------

TEST_F(Fight, TheFailPrizeIsFiftyToOneHundredFortyNine) {
    build(Adventure);
    // Switched on by hand so that the check at the end shows levelfail closing it.
    gm->Revivepanel->setActive(true);
    // Both start outside the possible range, so the first prize replaces them.
    int low = 1000, high = 0;
    // Among 100 equally likely prizes, 400 draws miss the lowest four with a chance of about 0.96
    // to the power of 400, below one in a million. The looser limits 53 and 146 keep the test from
    // failing by luck.
    for (int i = 0; i < 400; ++i) {
        const int before = wallet->GetCoins();
        gm->levelfail();
        const int prize = gm->levelFailPrize;
        ASSERT_GE(prize, 50);
        ASSERT_LE(prize, 149);
        EXPECT_EQ(gm->levelFailedTotalPrizeText->text, std::to_string(prize));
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
    // Asking for the revive panel in a duel leads straight to the fail panel.
    gm->showRevivePanel();
    EXPECT_FALSE(gm->Revivepanel->activeSelf());
    EXPECT_TRUE(panels[1]->activeSelf());
    EXPECT_FALSE(first->activeSelf());
}

TEST_F(Fight, ReviveSpawnsAFreshFighterWhereTheOldOneFellAndThenAnnouncesIt) {
    build(Adventure);
    int respawns = 0;
    const auto sub = FightHost::onRespawn.subscribe([&] { ++respawns; });
    const glm::vec3 fell(7, 0, 1.5f);
    gm->positionBeforeRevive->transform().setPosition(fell);
    // Kept only to compare addresses and never read through, since the old fighter may be gone
    // after the revive.
    GameObject* old = gm->instantiatedPlayer.get();
    gm->gameFailed = true;
    gm->showRevivePanel();
    EXPECT_TRUE(gm->Revivepanel->activeSelf());

    gm->Revive();
    // The revive waits about 0.2 s: at 0.15 s nothing has changed yet, and at 0.25 s the panel is
    // closed and the new fighter stands there.
    engine.runFor(0.15);
    EXPECT_TRUE(gm->Revivepanel->activeSelf());
    EXPECT_EQ(gm->instantiatedPlayer.get(), old);
    engine.runFor(0.1);
    EXPECT_FALSE(gm->Revivepanel->activeSelf());
    EXPECT_FALSE(gm->gameFailed);
    ASSERT_TRUE(gm->instantiatedPlayer);
    EXPECT_NE(gm->instantiatedPlayer.get(), old);
    const glm::vec3 at = gm->instantiatedPlayer->transform().position();
    // The height is left out of the comparison; the place on the ground is what must match.
    EXPECT_NEAR(at.x, fell.x, 1e-3);
    EXPECT_NEAR(at.z, fell.z, 1e-3);
    EXPECT_EQ(respawns, 0) << "announced half a second later";
    // Now 0.75 s after the call. The announcement comes later than the spawn, so those who listen
    // for it find the new fighter already in place.
    engine.runFor(0.5);
    EXPECT_EQ(respawns, 1);
    auto* health = gm->instantiatedPlayer->getComponent<HealthSystem>();
    ASSERT_NE(health, nullptr);
    EXPECT_FLOAT_EQ(health->CurrentHp, health->MaxHp) << "back at full health";
    FightHost::onRespawn.unsubscribe(sub);
}

// ---- progress and next --------------------------------------------------------------------

TEST_F(Fight, ProgressTruncatesAndStopsAtTheFullBar) {
    build(Adventure);
    EXPECT_EQ(gm->progresspercent->text, "0%");
    gm->Progressbar->maxValue = 3;
    // One step of three is 33.3 per cent and two are 66.7, both cut and not rounded. The fourth
    // step goes beyond the full bar and must change nothing.
    const char* expected[] = {"33%", "66%", "100%", "100%"};
    for (const char* text : expected) {
        gm->increaseProgress();
        EXPECT_EQ(gm->progresspercent->text, text);
    }
    EXPECT_EQ(gm->progressValueInteger, 100);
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
    // The list is indexed by the mode's number, so it needs a place for each mode used below
    // before the roots are stored.
    gm->Modes.resize(4);
    for (int m : {Destruction, Monster}) {
        GameObject* root = child(&gm->gameObject(), "Mode" + std::to_string(m), false);
        std::vector<Ref<GameObject>> levels;
        for (int i = 0; i < 5; ++i) levels.push_back(child(root, "Level" + std::to_string(i), false));
        // The length of this list is what ends the mode: with five levels, next goes from 4 to 5
        // and then stays.
        if (m == Destruction) root->addComponent<DestructionFightController>()->Levels = levels;
        else root->addComponent<MonsterFightController>()->Levels = levels;
        gm->Modes[m] = root;
    }
    for (const Case& c : cases) {
        PrefKeys::ModetoPlay().set(c.mode);
        // The three choices start from the same number, and the one that belongs to the mode is
        // then read back. A duel has none of its own, so Picks::level is checked to stay
        // unchanged.
        Picks::level = Picks::destructionLevel = Picks::monsterLevel = c.before;
        gm->next();
        const int now = c.mode == Destruction ? Picks::destructionLevel
                        : c.mode == Monster   ? Picks::monsterLevel
                                              : Picks::level;
        EXPECT_EQ(now, c.after) << "mode " << c.mode << " level " << c.before;
    }
}

// ---- leaving the fight --------------------------------------------------------------------

TEST_F(Fight, AMenuThatCannotBeLoadedLeavesTheFightPausedWithANotice) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("bbleave" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    struct Case {
        const char* name;
        const char* registry;
    };
    // A menu whose file is broken fails at the end of the frame; one missing from the list
    // at once. Either way nothing of the fight moves on.
    const Case cases[] = {{"broken file", R"({"version": 1, "scenes": ["Boot", "MainMenu", "01_Game"]})"},
                          {"not listed", R"({"version": 1, "scenes": ["Boot"]})"}};
    // The file is valid JSON but names a component type that does not exist, so it can be read and
    // still not be loaded. The unnamed stream closes at the end of the statement, which puts the
    // text on disk before anything reads it.
    std::ofstream(dir / "scenes" / "MainMenu.json") << R"({"version": 1, "objects": [{"components": [{"type": "Nope"}]}]})";
    for (const Case& c : cases) {
        std::ofstream(dir / "scenes.json") << c.registry;
        // The order matters: first the new root, then the cache is emptied so that nothing read
        // from the old root is served, and then the registry is read.
        Resources::setRoot(dir.string());
        Resources::clearCache();
        ASSERT_TRUE(SceneManager::loadRegistry());
        engine.scene().clearAll();
        stars.clear(), rewardButtons.clear(), panels.clear();
        build(Adventure);
        gm->sceneNotice = label(panels[3], "Notice");
        gm->sceneNotice->text = "That screen could not be opened.";
        gm->sceneNotice->gameObject().setActive(false);
        gm->pausebutton();
        log::Capture capture;
        gm->homeFromPauseOrFail();
        // Three frames are enough for the failure that comes at the end of a frame, so both cases
        // can be checked alike.
        engine.runFrames(3);
        EXPECT_EQ(GameManager::instance, gm) << c.name << ": the fight scene is still the one";
        EXPECT_EQ(Time::timeScale(), 0.0f) << c.name << ": still paused";
        EXPECT_TRUE(gm->Pausepanel->activeSelf()) << c.name;
        EXPECT_TRUE(gm->sceneNotice->gameObject().activeSelf()) << c.name << ": the player is told";
        EXPECT_TRUE(capture.contains("'MainMenu' could not be loaded")) << c.name;
        // The time scale is 0 here, so a notice timed by game time would never go away.
        engine.runFor(gm->sceneNoticeTime + 0.5);  // real time passes while paused
        EXPECT_FALSE(gm->sceneNotice->gameObject().activeSelf()) << c.name << ": the notice goes again";
    }
    // The root, the cache and the registry are shared by the whole process, so the real content is
    // put back before the folder is removed and other tests run.
    Resources::setRoot(BB_CONTENT_DIR);
    Resources::clearCache();
    SceneManager::loadRegistry();
    fs::remove_all(dir);
}

}  // namespace
