/*
 * On begin it switches on one of the surroundings at random, then passes the level list and the
 * menu's number to GameMangaer::startChosenLevel.
 */
#include "fight/destructionmodeingame.h"

#include "fight/GameMangaer.h"
#include "menus/DestructionMode.h"
#include "scene/Random.h"

namespace bb {

void destructionmodeingame::onBegin() {
    // An empty list would leave nothing to index.
    if (!randomenviroment.empty()) {
        const auto& pick = randomenviroment[static_cast<std::size_t>(Random::range(0, static_cast<int>(randomenviroment.size())))];
        if (pick) pick->setActive(true);
    }
    GameMangaer::startChosenLevel(Levels, DestructionMode::DeslevelNumber, "Destruction");
}

void destructionmodeingame::reflect(Reflector& r) {
    r.field("Levels", Levels);
    r.field("randomenviroment", randomenviroment);
}

BB_COMPONENT(destructionmodeingame);

}  // namespace bb
