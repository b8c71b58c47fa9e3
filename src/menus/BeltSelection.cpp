#include "menus/BeltSelection.h"

#include "base/PrefKeys.h"
#include "base/Picks.h"
#include "menus/LevelLocks.h"

namespace bb {

void BeltSelection::describe(TypeBuilder<BeltSelection>& t) { t.op("Selectbelt", &BeltSelection::Selectbelt); }

void BeltSelection::onActivate() {
    // The belt list stores nothing back: "beltunlock" is written only by a won level.
    applyLevelLocks(beltButtons, beltLockedImg, PrefKeys::beltunlock().get());
}

void BeltSelection::Selectbelt(int beltType) {
    if (!inList(beltType, beltButtons.size(), "belt list")) return;
    Picks::belt = beltType;
}

void BeltSelection::reflect(Reflector& r) {
    r.field("beltButtons", beltButtons);
    r.field("beltLockedImg", beltLockedImg);
}

BB_COMPONENT(BeltSelection, "Beltselection");

}  // namespace bb
