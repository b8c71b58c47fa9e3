#pragma once
#include <span>

#include "physics/Collider.h"

namespace bb {

std::span<const EnumEntry> enumEntries(CapsuleDirection);

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;   ///< metres
    float height = 2.0f;   ///< metres, end to end including both caps
    CapsuleDirection direction = CapsuleDirection::Y;   ///< in data "X", "Y", "Z" or 0, 1, 2

    void reflect(Reflector& r) override;

protected:
    ShapeDef localShape() const override { return ShapeDef::capsule(radius, height, direction, center); }
};

}  // namespace bb
