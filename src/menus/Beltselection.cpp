#include "menus/Beltselection.h"

#include "economy/PrefKeys.h"
#include "menus/LevelLocks.h"

namespace bb {

void Beltselection::describe(TypeBuilder<Beltselection>& t) { t.op("Selectbelt", &Beltselection::Selectbelt); }

void Beltselection::onActivate() {
    // The belt list stores nothing back: "beltunlock" is written only by a won level.
    applyLevelLocks(beltButtons, beltLockedImg, PrefKeys::beltunlock().get());
}

void Beltselection::Selectbelt(int beltType) {
    if (!inList(beltType, beltButtons.size(), "belt list")) return;
    beltNum = beltType;
}

void Beltselection::reflect(Reflector& r) {
    r.field("beltButtons", beltButtons);
    r.field("beltLockedImg", beltLockedImg);
}

BB_COMPONENT(Beltselection);

}  // namespace bb
