#include "fight/destructionmodeingame.h"

#include <string>

#include "fight/GameMangaer.h"
#include "log/Log.h"
#include "menus/DestructionMode.h"
#include "scene/Random.h"

namespace bb {

bool startChosenLevel(const std::vector<Ref<GameObject>>& levels, int number, std::string_view mode) {
    const int index = number - 1;
    if (index < 0 || index >= static_cast<int>(levels.size()) || !levels[static_cast<std::size_t>(index)]) {
        log::error(mode, " has no level ", number, " (", levels.size(), " levels)");
        return false;
    }
    levels[static_cast<std::size_t>(index)]->setActive(true);
    if (GameMangaer::instance) GameMangaer::instance->characteractive();
    return true;
}

void destructionmodeingame::onBegin() {
    if (!randomenviroment.empty()) {
        const auto& pick = randomenviroment[static_cast<std::size_t>(Random::range(0, static_cast<int>(randomenviroment.size())))];
        if (pick) pick->setActive(true);
    }
    startChosenLevel(Levels, DestructionMode::DeslevelNumber, "Destruction");
}

void destructionmodeingame::reflect(Reflector& r) {
    r.field("Levels", Levels);
    r.field("randomenviroment", randomenviroment);
}

BB_COMPONENT(destructionmodeingame);

}  // namespace bb
