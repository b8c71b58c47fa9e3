#include "menus/Beltlevelmanager.h"

#include "fight/GameMangaer.h"
#include "menus/levelselection.h"
#include "log/Log.h"

namespace bb {

void Beltlevelmanager::onBegin() {
    const int index = levelselection::levelNumber - 1;
    if (index >= 0 && index < static_cast<int>(Levels.size()) && Levels[index]) {
        Levels[index]->setActive(true);
    } else {
        log::error("No level ", levelselection::levelNumber, " in ", gameObject().name);
        return;
    }
    if (GameMangaer::instance) GameMangaer::instance->characteractive();
}

void Beltlevelmanager::reflect(Reflector& r) { r.field("Levels", Levels); }

BB_COMPONENT(Beltlevelmanager);

}  // namespace bb
