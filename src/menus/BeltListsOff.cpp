/*
 * Deactivates the listed objects when the "turrnoff" op is called; empty references are skipped,
 * and nothing here switches the objects back on.
 */
#include "menus/BeltListsOff.h"

namespace bb {

void BeltListsOff::describe(TypeBuilder<BeltListsOff>& t) {
    t.op("turrnoff", &BeltListsOff::turrnoff);
}

void BeltListsOff::turrnoff() {
    for (const auto& o : beltlevels)
        if (o) o->setActive(false);
}

void BeltListsOff::reflect(Reflector& r) { r.field("beltlevels", beltlevels); }

BB_COMPONENT(BeltListsOff, "Turnoffalllevelsbelts");

}  // namespace bb
