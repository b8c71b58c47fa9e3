/*
 * Reflects a capsule's dimensions and axis after the base collider fields, with axis names mapped
 * to numbers.
 */
#include "physics/CapsuleCollider.h"

#include <array>

namespace bb {

std::span<const EnumEntry> enumEntries(CapsuleDirection) {
    // Static because the returned span only views this array.
    static const std::array<EnumEntry, 3> entries = {{{"X", 0}, {"Y", 1}, {"Z", 2}}};
    return entries;
}

void CapsuleCollider::reflect(Reflector& r) {
    Collider::reflect(r);
    r.field("radius", radius);
    r.field("height", height);
    r.field("direction", direction);
}

BB_COMPONENT(CapsuleCollider, "CapsuleCollider");

}  // namespace bb
