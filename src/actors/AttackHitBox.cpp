/*
 * Places an attack's box from its data and hands the overlap query to physics; nothing is kept
 * between calls.
 */
#include "actors/AttackHitBox.h"

#include "physics/Physics.h"

namespace bb {

AttackHitBox AttackHitBox::of(const glm::vec3& attacker, float facing, const DamageObject& attack, float hitZRange) {
    AttackHitBox box;
    // A facing of 0 cancels collDistance, which centres the box on the attacker's own x.
    box.center = attacker + glm::vec3(attack.collDistance * facing, attack.collHeight, 0.0f);
    box.halfExtents = {attack.CollSize / 2.0f, attack.CollSize / 2.0f, hitZRange / 2.0f};
    return box;
}

std::vector<Collider*> AttackHitBox::overlaps(LayerMask mask) const {
    return Physics::overlapBox(center, halfExtents, glm::quat(1, 0, 0, 0), mask);
}

}  // namespace bb
