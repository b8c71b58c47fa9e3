/*
 * Switches on one random surrounding, if there are any, then passes the levels and the picked
 * number to GameManager.
 */
#include "fight/DestructionFightController.h"

#include "fight/GameManager.h"
#include "base/Picks.h"
#include "scene/Random.h"

namespace bb {

void DestructionFightController::onBegin() {
    if (!randomEnvironment.empty()) {
        // The upper bound is exclusive: three entries give index 0, 1 or 2.
        const auto& pick = randomEnvironment[static_cast<std::size_t>(Random::range(0, static_cast<int>(randomEnvironment.size())))];
        if (pick) pick->setActive(true);
    }
    GameManager::startChosenLevel(Levels, Picks::destructionLevel, "Destruction");
}

void DestructionFightController::reflect(Reflector& r) {
    r.field("Levels", Levels);
    r.field("randomenviroment", randomEnvironment);
}

BB_COMPONENT(DestructionFightController, "destructionmodeingame");

}  // namespace bb
