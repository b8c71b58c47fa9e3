/*
 * Gives the base collider a sphere shape, built from the current radius and centre on each call.
 */
#pragma once
#include "physics/Collider.h"

namespace bb {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;   ///< metres

    void reflect(Reflector& r) override;

protected:
    ShapeDef localShape() const override { return ShapeDef::sphere(radius, center); }
};

}  // namespace bb
