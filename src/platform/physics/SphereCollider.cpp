/*
 * Adds the sphere's radius to the fields that Collider reflects.
 */
#include "physics/SphereCollider.h"

namespace bb {

void SphereCollider::reflect(Reflector& r) {
    Collider::reflect(r);
    r.field("radius", radius);
}

BB_COMPONENT(SphereCollider, "SphereCollider");

}  // namespace bb
