#pragma once
// The box of space an attack hits: CollSize wide and high, hitZRange deep, centred
// collDistance in front of the attacker (along its facing sign) and collHeight above it,
// axis-aligned. Every attacker (the fighter, enemies) builds its hit test from this.
#include <vector>

#include <glm/glm.hpp>

#include "base/DamageObject.h"
#include "physics/PhysicsLayers.h"

namespace bb {

class Collider;

struct AttackHitBox {
    glm::vec3 center{0.0f};
    glm::vec3 halfExtents{0.0f};

    /// `facing` is the attacker's direction sign (-1, +1, or 0 before any direction).
    static AttackHitBox of(const glm::vec3& attacker, float facing, const DamageObject& attack, float hitZRange);

    /// Colliders on a layer of `mask` that overlap the box, in the order physics returns them.
    std::vector<Collider*> overlaps(LayerMask mask) const;
};

}  // namespace bb
