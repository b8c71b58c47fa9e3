/*
 * Deactivates the objects listed in beltlevels when the "turrnoff" operation is called, skipping
 * empty references; nothing here activates them again.
 */
#include "menus/Turnoffalllevelsbelts.h"

namespace bb {

void Turnoffalllevelsbelts::describe(TypeBuilder<Turnoffalllevelsbelts>& t) {
    t.op("turrnoff", &Turnoffalllevelsbelts::turrnoff);
}

void Turnoffalllevelsbelts::turrnoff() {
    for (const auto& o : beltlevels)
        if (o) o->setActive(false);
}

void Turnoffalllevelsbelts::reflect(Reflector& r) { r.field("beltlevels", beltlevels); }

BB_COMPONENT(Turnoffalllevelsbelts);

}  // namespace bb
