// The fight manager's modes: which content root each switches on, and the fighter's spawn
// when the mode's controller asks for it.
#include <glm/gtc/quaternion.hpp>

#include "data/SceneLoader.h"
#include "economy/characterSelection.h"
#include "enemies/EnemyWaveSystem.h"
#include "fight/GameMangaer.h"
#include "fight/Multiplayeringame.h"
#include "log/Log.h"
#include "menus/Beltselection.h"

namespace bb {

// Each mode method hands startMode its root, whose enum value is also its index in Modes, and two
// flags for the progress bar and the hazards. The fighter comes by a separate call:
// startChosenLevel switches on a level and goes through characteractive, while a duel uses
// characteractiveformultuplayer. Both end in spawnFighterAt, which stores the new fighter in
// instantiatedPlayer, where the focus pause and the health bonus read it.
void GameMangaer::startMode(PlayMode root, bool progressBar, bool hazards) {
    showAt(Modes, static_cast<int>(root), true);
    if (progressBar) {
        if (Progressbar) Progressbar->gameObject().setActive(true);
        write(progresspercent, "0%");
    }
    if (hazards) usefallitem = true;
}

void GameMangaer::advaturemood() {
    showAt(belts, Beltselection::beltNum - 1, true);
    startMode(PlayMode::Adventure, true, true);
}

void GameMangaer::multiplayer() {
    startMode(PlayMode::Duel, false, false);
    show(pausebtn, false);
}

void GameMangaer::Destrution() { startMode(PlayMode::Destruction, true, true); }

void GameMangaer::Monster() { startMode(PlayMode::Monster, false, true); }

const Prefab* GameMangaer::fighterTemplate() const {
    const int fighter = characterSelection::currentPlayer;
    // With three templates, 0 to 2 pass; -1 or 3 gives null, on which spawnFighterAt logs and
    // reviveSequence spawns nothing.
    if (fighter < 0 || fighter >= static_cast<int>(Characters.size())) return nullptr;
    return &Characters[fighter];
}

void GameMangaer::spawnFighterAt(const GameObject* start) {
    const Prefab* fighter = fighterTemplate();
    if (!fighter) {
        log::error("No fighter template for fighter ", characterSelection::currentPlayer, " in ", gameObject().name);
        return;
    }
    instantiatedPlayer = start ? instantiate(*fighter, start->transform().position(), start->transform().rotation())
                               : instantiate(*fighter, glm::vec3(0), glm::quat(1, 0, 0, 0));
}

bool GameMangaer::startChosenLevel(const std::vector<Ref<GameObject>>& levels, int number, std::string_view owner) {
    const int index = number - 1;
    // Levels count from 1: number 1 is entry 0, and number 0 gives -1, refused here like an empty
    // entry.
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[static_cast<std::size_t>(index)]) {
        log::error(owner, " has no level ", number, " (", levels.size(), " levels)");
        return false;
    }
    levels[static_cast<std::size_t>(index)]->setActive(true);
    // The level is already on, so true says nothing about the fighter: without a manager or a
    // template none is spawned.
    if (instance) instance->characteractive();
    return true;
}

void GameMangaer::characteractive() {
    EnemyWaveSystem* waves = EnemyWaveSystem::instance;
    spawnFighterAt(waves ? waves->PlayerPosition.get() : nullptr);
    show(StartObjectivepanel, true);
    if (waves) write(LevelObjectiveText, waves->levelObjectivetext);
}

void GameMangaer::characteractiveformultuplayer() {
    Multiplayeringame* duel = Multiplayeringame::instance;
    spawnFighterAt(duel ? duel->PlayerPosinmultilayer.get() : nullptr);
}

}  // namespace bb
