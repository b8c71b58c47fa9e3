// The fight manager's modes: which content root each switches on, and the fighter's spawn
// when the mode's controller asks for it.
#include <glm/gtc/quaternion.hpp>

#include "data/SceneLoader.h"
#include "economy/FighterSelection.h"
#include "level/EnemyWaveSystem.h"
#include "fight/GameManager.h"
#include "fight/DuelFightController.h"
#include "log/Log.h"
#include "base/Picks.h"

namespace bb {

// Both flags only switch things on: false leaves the progress bar and useFallingItems exactly as
// they were, so the earlier state still counts.
void GameManager::startMode(PlayMode root, bool progressBar, bool hazards) {
    showAt(Modes, static_cast<int>(root), true);
    if (progressBar) {
        if (Progressbar) Progressbar->gameObject().setActive(true);
        write(progresspercent, "0%");
    }
    if (hazards) useFallingItems = true;
}

void GameManager::startAdventure() {
    showAt(belts, Picks::belt - 1, true);
    startMode(PlayMode::Adventure, true, true);
}

void GameManager::multiplayer() {
    startMode(PlayMode::Duel, false, false);
    show(pausebtn, false);
}

void GameManager::startDestruction() { startMode(PlayMode::Destruction, true, true); }

void GameManager::Monster() { startMode(PlayMode::Monster, false, true); }

// The pointer leads into Characters itself, so it holds only while that list is not resized. Null
// means the picked fighter has no entry.
const Prefab* GameManager::fighterTemplate() const {
    const int fighter = Picks::fighter;
    if (fighter < 0 || fighter >= static_cast<int>(Characters.size())) return nullptr;
    return &Characters[fighter];
}

void GameManager::spawnFighterAt(const GameObject* start) {
    const Prefab* fighter = fighterTemplate();
    // On this path instantiatedPlayer keeps whatever it held before.
    if (!fighter) {
        log::error("No fighter template for fighter ", Picks::fighter, " in ", gameObject().name);
        return;
    }
    instantiatedPlayer = start ? instantiate(*fighter, start->transform().position(), start->transform().rotation())
                               : instantiate(*fighter, glm::vec3(0), glm::quat(1, 0, 0, 0));
}

// Levels count from 1, so number 1 is entry 0, while 0 or a number past the end is refused before
// anything is switched on.
bool GameManager::startChosenLevel(const std::vector<Ref<GameObject>>& levels, int number, std::string_view owner) {
    const int index = number - 1;
    // The entry is tested last, once the index is known to be in range.
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[static_cast<std::size_t>(index)]) {
        log::error(owner, " has no level ", number, " (", levels.size(), " levels)");
        return false;
    }
    levels[static_cast<std::size_t>(index)]->setActive(true);
    if (instance) instance->activateFighter();
    return true;
}

// Without a wave system the fighter spawns at the origin and the objective panel still opens, with
// its text left as it was.
void GameManager::activateFighter() {
    EnemyWaveSystem* waves = EnemyWaveSystem::instance;
    spawnFighterAt(waves ? waves->PlayerPosition.get() : nullptr);
    show(StartObjectivepanel, true);
    if (waves) write(LevelObjectiveText, waves->levelObjectivetext);
}

// Unlike activateFighter, this opens no objective panel.
void GameManager::activateDuelFighters() {
    DuelFightController* duel = DuelFightController::instance;
    spawnFighterAt(duel ? duel->PlayerPosinmultilayer.get() : nullptr);
}

}  // namespace bb
