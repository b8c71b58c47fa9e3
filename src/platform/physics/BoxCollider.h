#pragma once
#include "physics/Collider.h"

namespace bb {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};   ///< metres, full edge lengths

    void reflect(Reflector& r) override;

protected:
    ShapeDef localShape() const override { return ShapeDef::box(size, center); }
};

}  // namespace bb
