#pragma once
// A heavy's charge. When the fighter stands a few metres off along the street, the unit
// braces, roars and runs straight at where the fighter stood, shoulder first: whoever is still
// in its path is knocked down. The run keeps its line, so a step into the depth of the street
// dodges it, and the heavy stands winded for a moment afterwards — the opening to punish it.
// One who can retreat (a boss) leaps back out of a close fight first to make room for the run.
// It works beside the unit's EnemyAI and only takes over while the AI is idle or walking.
#include <string>

#include "base/DamageObject.h"
#include "scene/Component.h"
#include "scene/Sequence.h"

namespace bb {

class EnemyAI;

class EnemyCharge : public Component {
public:
    DamageObjectRef charge = std::make_shared<DamageObject>();  ///< the blow of the shoulder
    float minDistance = 3.0f;     ///< metres along the street: no charge from closer than this
    float maxDistance = 8.0f;     ///< ... nor from farther
    float retreatSpeed = 0;       ///< m/s of a leap back first when the fighter is too close; 0: charges from range only
    float retreatTime = 0.5f;     ///< seconds of that leap
    float windUpTime = 0.6f;      ///< seconds braced before the run: the player's warning
    float chargeSpeed = 8.0f;     ///< m/s of the run
    float maxChargeTime = 1.4f;   ///< longest run, seconds
    float contactDistance = 1.0f; ///< metres along the street at which the shoulder lands
    float impactShake = 0.4f;     ///< camera shake when the shoulder lands
    float windedTime = 1.0f;      ///< seconds standing winded after the run
    float cooldown = 4.0f;        ///< least seconds from one charge to the next
    std::string windUpSFX;        ///< the roar before the run
    std::string windUpTrigger;    ///< animation of the wind-up (one that does not end the unit's action)

    float lastChargeTime = 0;     ///< game time of the last charge (the first waits a cooldown)

    void onBegin() override;
    void onFrame() override;

    /// Whether the unit would charge now: alive, its AI on and free, the fighter in the band.
    bool canCharge() const;
    Sequence Charge();

    void reflect(Reflector& r) override;

private:
    EnemyAI* ai() const;
};

}  // namespace bb
