/*
 * Sets the label when the badge is activated, not while it stays active; without a shelf it is
 * hidden.
 */
#include "menus/ReplayBadge.h"

#include "menus/ReplayShelf.h"

namespace bb {

void ReplayBadge::onActivate() {
    if (label) label->setActive(ReplayShelf::instance && ReplayShelf::instance->playing());
}

void ReplayBadge::reflect(Reflector& r) { r.field("label", label); }

BB_COMPONENT(ReplayBadge, "ReplayBadge");

}  // namespace bb
