#include "fight/monstermodeingame.h"

#include "fight/destructionmodeingame.h"
#include "menus/MonsterMode.h"

namespace bb {

void monstermodeingame::onBegin() { startChosenLevel(Levels, MonsterMode::DeslevelNumber, "Monster"); }

void monstermodeingame::reflect(Reflector& r) { r.field("Levels", Levels); }

BB_COMPONENT(monstermodeingame);

}  // namespace bb
