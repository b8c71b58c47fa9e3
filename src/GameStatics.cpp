/*
 * Puts state that outlives a scene back to its starting values, so that the next start in the same
 * process sees nothing of the previous one. It works by plain assignment and clearing: instance
 * pointers are set to null without deleting what they pointed to. It therefore has to run after
 * the old scene is destroyed and before the next one is set up, or live components would lose
 * their instance pointers and listeners.
 */
#include "GameStatics.h"

#include "ads/AdsManager.h"
#include "ads/RewardAdPanels.h"
#include "core/HealthSystem.h"
#include "core/InputManager.h"
#include "core/PlayerCombat.h"
#include "core/UnitAnimator.h"
#include "economy/CurrencyManager.h"
#include "economy/PlayerStatus.h"
#include "economy/PlayerUpgradeSystem.h"
#include "economy/UpgradeTables.h"
#include "economy/WeaponSelection.h"
#include "economy/WeaponUpgradeSystem.h"
#include "economy/weaponstatusatstart.h"
#include "economy/characterSelection.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyWaveSystem.h"
#include "enemies/R_ObjectPooler.h"
#include "enemies/TimeManager.h"
#include "fight/GameMangaer.h"
#include "fight/Multiplayeringame.h"
#include "menus/Beltselection.h"
#include "menus/DestructionMode.h"
#include "menus/GlobalAudioPlayer.h"
#include "menus/GlobalGameSettings.h"
#include "menus/MainMangaer.h"
#include "menus/MonsterMode.h"
#include "menus/Multiplayer.h"
#include "menus/levelselection.h"
#include "props/DestructionandFallingController.h"
#include "props/TriggerCheck.h"

namespace bb {

// Every class-wide field of the game, at the value its declaration gives it. A new one belongs
// here too.
void resetGameStatics() {
    // What the menus picked.
    Beltselection::beltNum = 0;
    // Selections are static, so without this a level picked in an earlier run would still be
    // selected in the next.
    levelselection::levelNumber = 0;
    DestructionMode::DeslevelNumber = 0;
    MonsterMode::DeslevelNumber = 0;
    GlobalGameSettings::Player1Prefab = {};
    GlobalGameSettings::LevelData.clear();
    GlobalGameSettings::currentLevelId = 0;
    characterSelection::currentPlayer = 0;
    characterSelection::selectedPlayer = 0;
    // Only the pointer is dropped here, as with the other instance fields below. Left alone, it
    // would keep the address of an object that may no longer exist, and a test for null would not
    // notice.
    characterSelection::instance = nullptr;
    WeaponSelection::_currentWeapon = 0;
    WeaponSelection::lastOwnedWeapon = 0;
    WeaponSelection::instance = nullptr;
    PlayerUpgradeSystem::instance = nullptr;
    WeaponUpgradeSystem::instance = nullptr;
    PlayerStatus::instance = nullptr;
    weaponstatusatstart::instance = nullptr;
    forgetShopTables();
    Multiplayer::selectedenemy = 0;

    // The fight under way.
    GameMangaer::instance = nullptr;
    // A flag left true when a fight is cut short would still be true when the next one begins.
    GameMangaer::isboxfalling = false;
    DestructionandFallingController::isboxhitted = false;
    Multiplayeringame::instance = nullptr;
    MainMangaer::instance = nullptr;
    // The three timer fields are reset together so that a running flag is never paired with times
    // from another fight.
    TimeManager::TotalTime = 0;
    TimeManager::IstimeStart = false;
    TimeManager::RemainingTime = 0;
    TriggerCheck::counter = 0;
    EnemyAI::isdead = false;
    EnemyManager::enemyList.clear();
    EnemyManager::activeEnemies.clear();
    EnemyWaveSystem::instance = nullptr;
    R_ObjectPooler::instance = nullptr;
    PlayerCombat::instace = nullptr;
    UnitAnimator::instance = nullptr;
    // A key held down as the scene ends may never have its release handled, and the next fight
    // would start with it down.
    InputManager::defendKeyDown = false;
    CurrencyManager::instance = nullptr;
    GlobalAudioPlayer::audioPlayer = {};
    AdsManager::instance = nullptr;
    RewardAdPanels::_instance = nullptr;

    // Listeners are the components of a scene, which is gone by now.
    GameMangaer::onrespawn.clear();
    // Clearing drops every listener at once, including those that did not unsubscribe themselves.
    // Otherwise the next event would also call into components of the old scene.
    EnemyActions::OnUnitDestroy.clear();
    HealthSystem::onHealthChange.clear();
    InputManager::onInputEvent.clear();
    InputManager::onDirectionInputEvent.clear();
    CurrencyManager::coinsChangedEvent.clear();
}

}  // namespace bb
