// One reset puts the game's class-wide state back to a fresh program's: what a run starts
// from, and what each test here starts from whatever the test before it left.
#include <gtest/gtest.h>

#include "GameStatics.h"
#include "core/HealthSystem.h"
#include "core/InputManager.h"
#include "economy/CurrencyManager.h"
#include "economy/WeaponSelection.h"
#include "economy/characterSelection.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyManager.h"
#include "enemies/TimeManager.h"
#include "fight/GameMangaer.h"
#include "menus/Beltselection.h"
#include "menus/DestructionMode.h"
#include "menus/MonsterMode.h"
#include "menus/levelselection.h"
#include "props/TriggerCheck.h"
#include "scene/Engine.h"

namespace bb {
namespace {

TEST(GameStatics, AResetUndoesAPlayedFight) {
    Engine engine;
    GameObject* enemy = engine.scene().createObject("Enemy");
    // Every value set from here on differs from the one expected after the reset, so a field that
    // the reset forgets shows up as a failure.
    Beltselection::beltNum = 2;
    levelselection::levelNumber = 4;
    DestructionMode::DeslevelNumber = MonsterMode::DeslevelNumber = 3;
    characterSelection::currentPlayer = 1;
    WeaponSelection::_currentWeapon = 2;
    TimeManager::TotalTime = TimeManager::RemainingTime = 12;
    TimeManager::IstimeStart = true;
    TriggerCheck::counter = 7;
    EnemyAI::isdead = true;
    GameMangaer::isboxfalling = true;
    InputManager::defendKeyDown = true;
    // The enemy stays alive in the engine until the test ends. Empty lists afterwards are
    // therefore the work of the reset, not of a destroyed object.
    EnemyManager::enemyList.push_back(Ref<GameObject>(enemy));
    EnemyManager::activeEnemies.push_back(Ref<GameObject>(enemy));
    int heard = 0;
    // The three listeners share one counter on this function's stack, held by reference, so none
    // of them may stay subscribed once the test returns.
    GameMangaer::onrespawn.subscribe([&] { ++heard; });
    HealthSystem::onHealthChange.subscribe([&](float, GameObject*) { ++heard; });
    CurrencyManager::coinsChangedEvent.subscribe([&](const std::string&) { ++heard; });

    resetGameStatics();
    EXPECT_EQ(Beltselection::beltNum, 0);
    EXPECT_EQ(levelselection::levelNumber, 0);
    EXPECT_EQ(DestructionMode::DeslevelNumber + MonsterMode::DeslevelNumber, 0);
    EXPECT_EQ(characterSelection::currentPlayer, 0);
    EXPECT_EQ(WeaponSelection::_currentWeapon, 0);
    EXPECT_EQ(TimeManager::TotalTime + TimeManager::RemainingTime, 0.0f);
    EXPECT_FALSE(TimeManager::IstimeStart);
    EXPECT_EQ(TriggerCheck::counter, 0);
    EXPECT_FALSE(EnemyAI::isdead || GameMangaer::isboxfalling || InputManager::defendKeyDown);
    EXPECT_TRUE(EnemyManager::enemyList.empty() && EnemyManager::activeEnemies.empty());
    // The events are raised after the reset to prove that the subscriptions are gone; a single one
    // left over would raise the counter above 0.
    GameMangaer::onrespawn();
    HealthSystem::onHealthChange(1.0f, nullptr);
    CurrencyManager::coinsChangedEvent("Coins");
    EXPECT_EQ(heard, 0) << "no listener of the last scene is left";
}

}  // namespace
}  // namespace bb
