#pragma once
// The practice target: plays its "Hit" animation, a sound and its particles, and is pushed
// away from the attacker by the attack's knock-back at the next physics step.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/Damageable.h"
#include "animation/Animator.h"
#include "scene/Component.h"
#include "render/ParticleSystem.h"

namespace bb {

class TrainingDummy : public Component, public Damageable {
public:
    std::string HitSound;
    std::vector<Ref<ParticleSystem>> Particles;
    Ref<Animator> animator;     ///< its own animation controller, found at onBegin
    glm::vec3 addForce{0.0f};   ///< pending push, m/s

    void onBegin() override;
    void Hit(DamageObjectRef d) override;
    /// Applies a pending push as the body's velocity.
    void onPhysicsTick() override;

    void reflect(Reflector& r) override;
};

}  // namespace bb
