/*
 * Adds the box's edge lengths to the reflected base collider fields.
 */
#include "physics/BoxCollider.h"

namespace bb {

void BoxCollider::reflect(Reflector& r) {
    Collider::reflect(r);
    r.field("size", size);
}

BB_COMPONENT(BoxCollider, "BoxCollider");

}  // namespace bb
