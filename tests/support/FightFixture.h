/*
 * Wires up a GameManager by hand, giving its fields the objects a scene file would otherwise
 * supply. SetUp only resets preferences, picks and the random seed, so a test calls build() with a
 * mode before touching any pointer here. After that it sets the fighter's health, triggers an
 * ending such as win(), and reads the panels, stars and wallet. The engine moves only when a test
 * or helper runs it.
 */
#pragma once
// A small fight scene for the fight manager's tests: the manager with its panels, labels,
// stars and reward buttons, a wallet, a level of one wave and a fighter, time running.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/FallingObject.h"
#include "actors/HealthSystem.h"
#include "base/Picks.h"
#include "economy/CurrencyManager.h"
#include "base/PrefKeys.h"
#include "economy/FighterSelection.h"
#include "level/EnemyWaveSystem.h"
#include "fight/GameManager.h"
#include "menus/BeltSelection.h"
#include "menus/LevelSelection.h"
#include "scene/Engine.h"
#include "store/Prefs.h"
#include "scene/Random.h"
#include "data/SceneLoader.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "scene/Time.h"

namespace bb::test {

// Unscoped so that a name passes straight to build(), which stores the number in the ModetoPlay
// preference.
enum Mode { Adventure = 0, Duel = 1, Destruction = 2, Monster = 3 };

// The pointers stay null until build() has run. Call build() once per test, as it appends to the
// vectors without clearing them.
struct Fight : ::testing::Test {
    Engine engine;
    GameManager* gm = nullptr;
    CurrencyManager* wallet = nullptr;
    EnemyWaveSystem* waves = nullptr;
    HealthSystem* fighterHealth = nullptr;
    std::vector<GameObject*> stars, rewardButtons, panels;

    static constexpr int kLevelPrize = 120;
    static constexpr int kStartCoins = 1000;

    void SetUp() override {
        Prefs::deleteAll();
        // A fixed seed makes random draws repeat from run to run.
        Random::seed(11);
        Picks::belt = 1;
        Picks::level = 1;
        Picks::fighter = 0;
        FallingObject::boxFalling = false;
    }

    // The active flag is the object's own; a child left active under an inactive panel still
    // counts as active itself.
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
        // Stored before the manager exists, so it finds the mode however early it reads it.
        PrefKeys::ModetoPlay().set(mode);
        GameObject* root = engine.scene().buildObject("Fight");
        gm = root->addComponent<GameManager>();
        gm->Characters = {Prefab{"FighterKenta"}};
        // Only panel 3, which holds the progress bar, starts active. The code below uses 2 for the
        // win labels and stars and 1 for the failure prize.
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
        gm->levelFailedTotalPrizeText = label(panels[1], "FailPrize");
        gm->nextbutton = child(panels[2], "Next");
        gm->restartButton = child(panels[2], "Restart");
        gm->Revivepanel = child(root, "Revive", false);
        gm->Pausepanel = child(root, "Pause", false);
        gm->positionBeforeRevive = child(root, "DeathMark");
        gm->progresspercent = label(panels[3], "Percent");
        GameObject* bar = child(panels[3], "Progress");
        gm->Progressbar = bar->addComponent<ui::Slider>();
        gm->Progressbar->wholeNumbers = true;
        // Attached only once the fields are filled, so the manager never runs in the scene half
        // wired.
        engine.scene().attach(root);

        GameObject* w = engine.scene().buildObject("Wallet");
        wallet = w->addComponent<CurrencyManager>();
        wallet->_coinsPref = "coins";
        engine.scene().attach(w);
        // The same key as _coinsPref above; with a different one the wallet would not see the
        // starting coins.
        Prefs::setInt("coins", kStartCoins);

        // Without a level `waves` stays null, so such tests must not use it.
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
        // One frame lets the attached objects start before the test acts; the time scale has to be
        // set after it, or the level's stop would win.
        engine.runFrames(1);
        Time::setTimeScale(1);  // the level stopped time; the player pressed start
    }

    void setHealthPercent(float percent) {
        // With a maximum of 100, percent and hit points are the same number: 45 means 45 of 100.
        fighterHealth->MaxHp = 100;
        fighterHealth->CurrentHp = percent;
    }
    int shownStars() const {
        // Looks at each star's own flag, so the count doesn't depend on whether the win panel is
        // showing.
        return static_cast<int>(std::count_if(stars.begin(), stars.end(),
                                              [](GameObject* s) { return s->activeSelf(); }));
    }
    /// The win panel with its prize paid: the level-complete sequence run to its end.
    void win() {
        gm->showLevelCompletePanel();
        engine.runFor(5.1);
    }
};

}  // namespace bb::test
