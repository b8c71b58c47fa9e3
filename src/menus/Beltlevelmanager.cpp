/*
 * On begin it passes its level list and levelselection's number to GameMangaer::startChosenLevel,
 * together with its object's name.
 */
#include "menus/Beltlevelmanager.h"

#include "fight/GameMangaer.h"
#include "menus/levelselection.h"

namespace bb {

void Beltlevelmanager::onBegin() {
    GameMangaer::startChosenLevel(Levels, levelselection::levelNumber, gameObject().name);
}

void Beltlevelmanager::reflect(Reflector& r) { r.field("Levels", Levels); }

BB_COMPONENT(Beltlevelmanager);

}  // namespace bb
