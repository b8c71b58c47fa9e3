/*
 * On begin it passes its level list and the menu's chosen number to GameMangaer::startChosenLevel.
 */
#include "fight/monstermodeingame.h"

#include "fight/GameMangaer.h"
#include "menus/MonsterMode.h"

namespace bb {

void monstermodeingame::onBegin() { GameMangaer::startChosenLevel(Levels, MonsterMode::DeslevelNumber, "Monster"); }

void monstermodeingame::reflect(Reflector& r) { r.field("Levels", Levels); }

BB_COMPONENT(monstermodeingame);

}  // namespace bb
