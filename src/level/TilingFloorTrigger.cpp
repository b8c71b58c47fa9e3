/*
 * Shifts the linked object along x on each trigger entry, whatever the collider, by MoveOffset
 * times the sign of MoveDirection; repeated entries add up.
 */
#include "level/TilingFloorTrigger.h"

namespace bb {

void TilingFloorTrigger::onTriggerBegin(Collider&) {
    if (ObjectToMove) ObjectToMove->transform().translate({MoveOffset * sign(MoveDirection), 0, 0});
}

void TilingFloorTrigger::reflect(Reflector& r) {
    r.field("MoveOffset", MoveOffset);
    r.field("MoveDirection", MoveDirection);
    r.field("ObjectToMove", ObjectToMove);
}

BB_COMPONENT(TilingFloorTrigger, "TilingFloorTrigger");

}  // namespace bb
